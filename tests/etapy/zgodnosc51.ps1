# What a script may use to run on Windows PowerShell 5.1, which players' PCs have: the syntax tree as
# PowerShell 7's parser gives it, walked for what 5.1 cannot parse, and every command and parameter checked
# against a table of what 5.1 has. Dot-sourced by skrypty_test.ps1; `Nowsze51 TEXT` gives one line for each
# thing refused, none for a script 5.1 runs.

# The commands the scripts call and every parameter each has in 5.1, from Microsoft's reference for
# PowerShell 5.1 (Microsoft.PowerShell.Management and .Utility, and Out-Null of Core). A command or parameter
# not here is refused until it is looked up there and added.
$script:polecenia51 = @{
    'Get-Item'         = 'Path', 'LiteralPath', 'Filter', 'Include', 'Exclude', 'Force', 'Credential', 'UseTransaction', 'Stream'
    'New-Item'         = 'Path', 'Name', 'ItemType', 'Value', 'Force', 'Credential', 'WhatIf', 'Confirm', 'UseTransaction'
    'New-ItemProperty' = 'Path', 'LiteralPath', 'Name', 'PropertyType', 'Value', 'Force', 'Filter', 'Include', 'Exclude',
                         'Credential', 'WhatIf', 'Confirm', 'UseTransaction'
    'New-Object'       = 'TypeName', 'ArgumentList', 'Property', 'ComObject', 'Strict'
    'Out-Null'         = , 'InputObject'
    'Remove-Item'      = 'Path', 'LiteralPath', 'Filter', 'Include', 'Exclude', 'Recurse', 'Force', 'Credential', 'WhatIf',
                         'Confirm', 'UseTransaction', 'Stream'
    'Set-Content'      = 'Path', 'LiteralPath', 'Value', 'PassThru', 'Filter', 'Include', 'Exclude', 'Force', 'Credential',
                         'WhatIf', 'Confirm', 'NoNewline', 'Encoding', 'Stream', 'UseTransaction'
}
# 5.1's common parameters (about_CommonParameters); ProgressAction came with 7.4.
$script:wspolne51 = 'Debug', 'ErrorAction', 'ErrorVariable', 'InformationAction', 'InformationVariable', 'OutBuffer',
    'OutVariable', 'PipelineVariable', 'Verbose', 'WarningAction', 'WarningVariable'
# -Encoding of the file cmdlets in 5.1 (FileSystemCmdletProviderEncoding): no utf8BOM, utf8NoBOM or a code page.
$script:kodowania51 = 'Unknown', 'String', 'Unicode', 'BigEndianUnicode', 'UTF8', 'UTF7', 'UTF32', 'Ascii', 'Default', 'Oem', 'Byte'

function Nowsze51([string]$tekst) {
    $bledy = $null
    $drzewo = [System.Management.Automation.Language.Parser]::ParseInput($tekst, [ref]$null, [ref]$bledy)
    foreach ($b in $bledy) { "line $($b.Extent.StartLineNumber): does not parse: $($b.Message)" }
    $wszystko = $drzewo.FindAll({ $true }, $true)
    foreach ($w in $wszystko) {
        $linia = "line $($w.Extent.StartLineNumber): "
        $rodzaj = $w.GetType().Name
        if ($rodzaj -eq 'PipelineChainAst') { $linia + 'a pipeline chain (&& or ||), PowerShell 7' }
        elseif ($rodzaj -eq 'TernaryExpressionAst') { $linia + 'the ternary operator, PowerShell 7' }
        elseif ($rodzaj -eq 'BinaryExpressionAst' -and "$($w.Operator)" -eq 'QuestionQuestion') { $linia + '??, PowerShell 7' }
        elseif ($rodzaj -eq 'AssignmentStatementAst' -and "$($w.Operator)" -eq 'QuestionQuestionEquals') { $linia + '??=, PowerShell 7' }
        elseif ($rodzaj -in 'MemberExpressionAst', 'InvokeMemberExpressionAst', 'IndexExpressionAst' -and $w.NullConditional) {
            $linia + '?. or ?[], PowerShell 7'
        }
        elseif ($rodzaj -eq 'ScriptBlockAst' -and $w.CleanBlock) { $linia + 'a clean block, PowerShell 7.3' }
        elseif ($rodzaj -eq 'PipelineAst' -and $w.Background) { $linia + 'a pipeline run in the background (&), PowerShell 6' }
        elseif ($rodzaj -eq 'CommandAst') {
            $nazwa = $w.GetCommandName()
            if (-not $nazwa) { continue }
            if (-not $script:polecenia51.ContainsKey($nazwa)) {
                # A function the script defines itself is its own.
                $wlasne = @($drzewo.FindAll({ param($a) $a -is [System.Management.Automation.Language.FunctionDefinitionAst] }, $true).Name)
                if ($nazwa -notin $wlasne) { $linia + "$nazwa is not in the table of 5.1's commands" }
                continue
            }
            $dozwolone = $script:polecenia51[$nazwa]
            for ($i = 0; $i -lt $w.CommandElements.Count; $i++) {
                $e = $w.CommandElements[$i]
                if ($e -isnot [System.Management.Automation.Language.CommandParameterAst]) { continue }
                $p = $e.ParameterName
                if ($p -notin $dozwolone -and $p -notin $script:wspolne51) { $linia + "$nazwa has no -$p in 5.1" }
                elseif ($p -eq 'Encoding') {
                    $wartosc = if ($e.Argument) { $e.Argument } elseif ($i + 1 -lt $w.CommandElements.Count) { $w.CommandElements[$i + 1] }
                    if ($wartosc -isnot [System.Management.Automation.Language.StringConstantExpressionAst] -or
                        $wartosc.Value -notin $script:kodowania51) { $linia + "-Encoding $wartosc is not 5.1's" }
                }
            }
        }
    }
}
