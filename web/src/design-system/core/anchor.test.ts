import { anchorFor } from './anchor';

describe('anchorFor', () => {
  it.each([
    ['bottom-right', 'bottom start'],
    ['top-left', 'top end'],
    ['bottom', 'bottom'],
  ])('%s anchors at %s with the fixed gap and window padding', (align, to) => {
    expect(anchorFor(align)).toEqual({ to, gap: '0.75rem', padding: '0.5rem' });
  });
});
