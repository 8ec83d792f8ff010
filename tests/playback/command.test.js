import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { build, command, inFolder, movie, root } from './documents.js';

const faulty = movie({ frame: '<show objectId="ghost"/>' });

/** Runs the command in a folder whose out.swf holds "old", and tells what became of that file. */
const run = (args, input = '') => inFolder({ 'out.swf': 'old' }, (cwd) => {
  const { status, stdout, stderr } = spawnSync(command, args, { cwd, input, env: { ...process.env, XDG_DATA_HOME: cwd } });
  return { status, stdout, stderr: stderr.toString(), file: readFileSync(join(cwd, 'out.swf')) };
});

test('standard input becomes a file, or Base64 text', () => {
  const expected = build(movie({}));
  assert.deepEqual(run(['-', '-o', 'out.swf'], movie({})).file, expected);
  assert.equal(run(['-', '-o', '-', '--base64'], movie({})).stdout.toString(), expected.toString('base64'));
});

test('standard input is read as it declares, also where it could pass for UTF-8', () => {
  for (const label of ['é', 'Ã©']) {
    const document = `<?xml version="1.0" encoding="ISO-8859-1"?>${movie({ layers: `<layer><frame label="${label}"/></layer>` })}`;
    assert.ok(run(['-', '-o', '-'], Buffer.from(document, 'latin1')).stdout.includes(label));
  }
});

test('the options say where the schema, the resources and the intrinsic classes are', () => {
  const files = {
    'any.xsd': readFileSync(join(root, 'tests/support/anything.xsd')),
    'media/a.as': 'var a:Own; trace("found");',
    'player/FP7/Own.as': 'intrinsic class Own {}',
  };
  const args = ['--schema', 'any.xsd', '--resources', 'media', '--intrinsics', 'player'];
  const document = movie({ objects: '<unknown/>', frame: '<actions><actionScript src="a.as"/></actions>' });
  assert.ok(build(document, { files, args }).includes('found'));
});

test('endless standard input ends at the size limit, or where memory does', () => {
  for (const [kilobytes, expected] of [[3e6, /0x80005001: .* size limit/], [4e5, /0x80002000: bad allocation/]]) {
    const { status, stderr } = spawnSync('sh', ['-c', `ulimit -v ${kilobytes}; exec "$0" - -o - </dev/zero`, command]);
    assert.equal(status, 1);
    assert.match(stderr.toString(), expected);
  }
});

test('a failure is printed and leaves the output file alone', () => {
  const { status, stderr, file } = run(['-', '-o', 'out.swf'], faulty);
  assert.deepEqual([status, stderr, file.toString()], [1, "lumetra: error 0x80002102: Object 'ghost' is not defined\n", 'old']);
});

test('an ignored failure is still printed, and still gives a movie', () => {
  const lostFont = movie({ objects: '<font id="f" src="none.ttf"/><text fontId="f"/>' });
  for (const [document, code] of [['<movie', /0x80005001/], [faulty, /0x80002102/], [lostFont, /none.ttf.*0x80002007/s],
    ['<movie frameRate="300"/>', /frame rate/]]) {
    const { status, stderr, file } = run(['-', '-o', 'out.swf', '--ignore-errors'], document);
    assert.deepEqual([status, file.toString('latin1', 0, 3)], [0, 'FWS']);
    assert.match(stderr, code);
  }
});

test('an output that cannot be written is a failure in every form', () => {
  for (const form of [[], ['--base64'], ['--ignore-errors'], ['--base64', '--ignore-errors']]) {
    const { status, stderr } = run(['-', '-o', '/dev/full', ...form], movie({}));
    assert.deepEqual([status, stderr], [1, 'lumetra: error 0x80002005: Error writing file. File name: /dev/full.\n']);
  }
});

test('usage', () => {
  for (const args of [[], ['a.xml'], ['a.xml', '-o'], ['a.xml', 'b.xml', '-o', '-'], ['a.xml', '-o', '-', '--what'],
    ['--register', 'a.xml'], ['--register', '--unregister']])
    assert.equal(run(args).status, 2, args.join(' '));
  assert.equal(run(['--version']).stdout.toString(), 'Lumetra 2.0\n');
  const help = run(['--help']);
  assert.equal(help.status, 0);
  assert.match(help.stdout.toString(), /^Usage: lumetra DOCUMENT -o FILE \[OPTIONS\]$/m);
});
