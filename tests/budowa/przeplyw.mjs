// GitHub's own workflow parser (@actions/workflow-parser, as GitHub's editor tooling uses it) over each
// workflow given: its schema (unknown keys, values such as permissions), and the jobs' needs (a job that is not
// there, a cycle). Prints each error with its file and place; the exit code is 1 when any file has one.
import { convertWorkflowTemplate, NoOperationTraceWriter, parseWorkflow } from "@actions/workflow-parser";
import { readFileSync } from "node:fs";

let zle = 0;
for (const plik of process.argv.slice(2)) {
    const wynik = parseWorkflow({ name: plik, content: readFileSync(plik, "utf8") }, new NoOperationTraceWriter());
    const szablon = await convertWorkflowTemplate(wynik.context, wynik.value);
    // The converter's list is the parse's context's, with what the conversion found added: the schema's
    // errors and the needs' both.
    const bledy = new Set((szablon.errors || []).map((b) => b.Message || b.message));
    for (const b of bledy) console.log(b);
    if (bledy.size) zle++;
}
process.exit(zle ? 1 : 0);
