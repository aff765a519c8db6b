// Validates SARIF logs against the SARIF 2.1.0 schema (rtm.5, the final 2.1.0) that
// @microsoft/jest-sarif carries, with ajv. Usage: node validate.mjs LOG.sarif...
// Exit status 0 when every log is valid; otherwise each error is printed.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';

const require = createRequire(import.meta.url);
const Ajv = require('ajv');
const schema = require('@microsoft/jest-sarif/lib/schemas/sarif-2.1.0-rtm.5.json');

// The schema is of JSON Schema draft 04, which ajv 6 reads given its meta-schema.
const ajv = new Ajv({ schemaId: 'id', allErrors: true, meta: false });
ajv.addMetaSchema(require('ajv/lib/refs/json-schema-draft-04.json'));
const validate = ajv.compile(schema);

let failed = false;
for (const file of process.argv.slice(2)) {
  const log = JSON.parse(readFileSync(file, 'utf8'));
  if (validate(log)) {
    console.log(`${file}: valido`);
  } else {
    failed = true;
    for (const error of validate.errors)
      console.log(`${file}: ${error.dataPath} ${error.message}`);
  }
}
process.exit(failed ? 1 : 0);
