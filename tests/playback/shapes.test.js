import { test } from 'node:test';
import { build, movie } from './documents.js';
import { withStage } from './player.js';

const [white, red, lime, blue] = ['#ffffff', '#ff0000', '#00ff00', '#0000ff'];
const bar = '<rectangle id="bar" width="60" height="10" fillStyle="red"/>';

// Each case: its name, the parts of its document, and the pixels that it must show.
const cases = [
  ['rotation is clockwise', {
    objects: bar,
    frame: `<show objectId="bar" rotate="45" moveX="20" moveY="45"/>
            <show objectId="bar" transform="rotate(45); move(120, 45)"/>`,
  }, [[65, 65, red], [65, 35, white], [165, 65, red], [165, 35, white]]],

  ['skewX leans along x, skewY along y', {
    objects: bar,
    frame: '<show objectId="bar" skewX="4" moveY="80"/><show objectId="bar" skewY="1" moveX="120" directTransform="true"/>',
  }, [[85, 88, red], [5, 88, white], [170, 55, red], [170, 5, white]]],

  ['gradients fill their primitive', {
    styles: ['linear', 'radial'].map((type) => `<gradientFillStyle id="${type}" type="${type}">
      <gradientEntry color="red" ratio="40"/><gradientEntry color="blue" ratio="215"/></gradientFillStyle>`).join(''),
    objects: `<shape id="s"><square size="100" fillStyle="linear"/><square x="100" size="100" fillStyle="radial"/></shape>`,
    frame: '<show objectId="s"/>',
  }, [[5, 50, red], [95, 50, blue], [150, 50, red], [195, 50, blue], [150, 3, blue]]],

  ['rings, sectors and curves', {
    objects: `<shape id="s"><circle x="50" y="50" radius="45" width="15" endAngle="270" fillStyle="red"/>
      <polygon fillStyle="blue"><point x="100" y="0" control="true"/><point x="200" y="0" control="true"/>
        <point x="200" y="100" control="true"/><point x="100" y="100" control="true"/></polygon></shape>`,
    frame: '<show objectId="s"/>',
  }, [[77, 23, red], [23, 77, red], [23, 23, white], [50, 50, white], [150, 50, blue], [118, 18, blue], [105, 5, white]]],

  ['a morph stays filled when its ends have different numbers of edges', {
    objects: `<morph id="m"><square x="10" y="10" size="40" fillStyle="red"/>
      <oval x="10" y="10" width="40" height="40" fillStyle="blue"/></morph>`,
    frame: `<show objectId="m"/><show objectId="m" moveX="60" morphPhase="32768"/>
            <show objectId="m" moveX="120" morphPhase="65535"/>`,
  }, [[12, 12, red], [30, 30, red], [90, 30, '#800080'], [150, 30, blue], [132, 12, white]]],

  ['a morph from nothing grows in place', {
    objects: `<morph id="bar"><rectangle height="30" fillStyle="red"/><rectangle width="160" height="30"/></morph>
      <morph id="poly">${[0, 160].map((right) => `<polygon fillStyle="lime"><point y="60"/><point x="${right}" y="60"/>
        <point x="${right}" y="90"/><point y="90"/></polygon>`).join('')}</morph>
      <morph id="disc"><circle x="150" y="50" fillStyle="blue"/><circle x="150" y="50" radius="40"/></morph>`,
    frame: ['bar', 'poly', 'disc'].map((id) => `<show objectId="${id}" morphPhase="32768"/>`).join(''),
  }, [[3, 3, red], [77, 3, red], [3, 27, red], [77, 27, red], [84, 15, white],
    [3, 63, lime], [77, 63, lime], [3, 87, lime], [77, 87, lime], [135, 50, blue], [165, 50, blue], [175, 50, white]]],

  ['a sector opens from no sweep', {
    objects: `<morph id="m"><circle x="10" y="95" radius="90" endAngle="0" fillStyle="red"/>
      <circle x="10" y="95" radius="90" endAngle="80"/></morph>`,
    frame: '<show objectId="m" morphPhase="32768"/>',
  }, [[13, 12, red], [13, 80, red], [45, 40, red], [50, 75, white]]],

  ['long edges are split, in shapes and in morphs', {
    objects: `<rectangle id="r" x="-9000" width="20000" height="40" fillStyle="red"/>
      <morph id="m"><rectangle x="-20000" y="60" width="20100" height="40" fillStyle="blue"/>
        <rectangle y="60" width="100" height="40" fillStyle="blue"/></morph>`,
    frame: '<show objectId="r"/><show objectId="m" morphPhase="30000"/>',
  }, [[100, 20, red], [100, 50, white], [50, 80, blue], [150, 80, white]]],

  ['a mask covers a later layer from the first frame', {
    objects: '<square id="hole" x="20" y="20" size="40" fillStyle="black"/><square id="all" size="200" fillStyle="lime"/>',
    layers: `<layer><frame><show id="mask" objectId="hole"/></frame></layer>
             <layer><frame><show objectId="all" maskId="mask"/></frame></layer>`,
  }, [[40, 40, lime], [100, 40, white]]],

  ['a primitive of a shape can be shown alone', {
    objects: `<shape id="s">${bar}</shape>`,
    frame: '<show objectId="bar" multRed="0.5" shiftBlue="255"/>',
  }, [[30, 5, '#8000ff']]],

  ['later frames modify, replace and hide', {
    objects: `${bar}<square id="box" size="10" fillStyle="blue"/>`,
    layers: `<layer><frame><show id="a" objectId="bar"/><show id="b" objectId="bar" moveY="20"/>
        <show id="c" objectId="bar" moveY="40"/></frame>
      <frame index="2"><modify showId="a" moveX="100"/><replace showId="b" objectId="box" moveY="20"/><hide showId="c"/>
        <actions><actionStop/></actions></frame></layer>`,
  }, [[5, 5, white], [130, 5, red], [5, 25, blue], [30, 25, white], [5, 45, white]]],
];

test('vector graphics', (t) => withStage(async (stage) => {
  for (const [name, parts, pixels] of cases) {
    await t.test(name, async () => {
      await stage.play(build(movie(parts)));
      await stage.expectPixels(pixels);
    });
  }
}));
