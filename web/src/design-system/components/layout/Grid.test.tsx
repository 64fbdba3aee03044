import '@testing-library/jest-dom/vitest';
import { render } from '@testing-library/react';
import { Col } from './Col';
import { Row } from './Row';
import type { Gutter } from './gutterClasses';

describe('Row', () => {
  it.each<[Gutter | undefined, string]>([
    [undefined, 'tvq-row mine'],
    [3, 'tvq-row tvq-g-3 mine'],
    [[2, { md: 4 }], 'tvq-row tvq-gx-2 tvq-gy-md-4 mine'],
    [{ xs: 1, lg: 5 }, 'tvq-row tvq-g-1 tvq-g-lg-5 mine'],
    [[{ xs: 0, sm: 2 }, 1], 'tvq-row tvq-gx-0 tvq-gx-sm-2 tvq-gy-1 mine'],
  ])('gutter %j gives "%s"', (gutter, classes) => {
    const { container } = render(<Row gutter={gutter} className="mine" />);
    expect(container.firstElementChild!.className).toBe(classes);
  });

  it('centres its columns on request', () => {
    const { container } = render(<Row justify="center" />);
    expect(container.firstElementChild).toHaveClass('tvq-justify-center');
  });
});

describe('Col', () => {
  it.each([
    [{}, 'tvq-col'],
    [{ col: 4 }, 'tvq-col-4'],
    [{ xs: 12, md: 6, xxl: 3 }, 'tvq-col-12 tvq-col-md-6 tvq-col-xxl-3'],
  ] as const)('%j gives "%s"', (props, classes) => {
    const { container } = render(<Col {...props} />);
    expect(container.firstElementChild!.className).toBe(classes);
  });
});
