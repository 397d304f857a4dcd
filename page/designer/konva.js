// The parts of the 2D drawing library that the designer uses: the core
// (stage, layer, group, events, dragging) and the shapes it draws with.
import Konva from 'konva/lib/Core';

export { Konva };
export const { Stage, Layer, Group, Shape } = Konva;
export { Rect } from 'konva/lib/shapes/Rect';
export { Circle } from 'konva/lib/shapes/Circle';
export { Line } from 'konva/lib/shapes/Line';
export { Transformer } from 'konva/lib/shapes/Transformer';
export { SceneCanvas } from 'konva/lib/Canvas';
