import '@testing-library/jest-dom/vitest';
import { render, screen } from '@testing-library/react';
import { Meter } from './Meter';
import { meterFill } from './meterFill';

describe('Meter', () => {
  it('fills its bar by the share of the range and names itself by its label', () => {
    const { container } = render(
      <Meter kind="warning" label="Storage" value={40} minValue={0} maxValue={200} valueLabel="40 of 200" />,
    );
    const meter = screen.getByRole('meter', { name: 'Storage' });
    expect(meter).toHaveClass('tvq-meter', 'tvq-meter--warning');
    expect(meter).toHaveAttribute('aria-valuenow', '40');
    expect(meter).toHaveAttribute('aria-valuemin', '0');
    expect(meter).toHaveAttribute('aria-valuemax', '200');
    expect(container.querySelector('.tvq-meter__bar-track')).toHaveAttribute('aria-hidden', 'true');
    expect(container.querySelector<HTMLElement>('.tvq-meter__bar-fill')!.style.width).toBe('20%');
  });

  it.each([
    [40, 0, 200, 20],
    [250, 0, 200, 100],
    [200, 0, 200, 100],
    [0, 0, 200, 0],
    [undefined, 0, 200, 0],
    [5, 5, 5, 100],
    [4, 5, 5, 0],
    [-10, 0, 200, 0],
    [50, 100, 0, 100],
  ])('value %s on %s to %s fills %s percent', (value, min, max, fill) => {
    expect(meterFill(value, min, max)).toBe(fill);
  });
});
