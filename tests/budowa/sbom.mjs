// The CycloneDX library's own strict JSON validator over an SBOM, by the CycloneDX version it declares. Prints
// what is wrong; the exit code is 1 when anything is.
import { Validation } from "@cyclonedx/cyclonedx-library";
import { readFileSync } from "node:fs";

const tekst = readFileSync(process.argv[2], "utf8");
const wersja = JSON.parse(tekst).specVersion;
const bledy = await new Validation.JsonStrictValidator(wersja).validate(tekst);
if (bledy !== null) {
    console.log(JSON.stringify(bledy, null, 2));
    process.exit(1);
}
