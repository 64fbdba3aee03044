import { useId, type HTMLAttributes, type ReactNode } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { meterFill } from './meterFill';

export interface MeterProps extends HTMLAttributes<HTMLDivElement> {
  kind?: 'info' | 'danger' | 'success' | 'warning';
  label?: ReactNode;
  value?: number;
  minValue?: number;
  maxValue?: number;
  valueLabel?: ReactNode;
}

export function Meter({ kind = 'info', label, value, minValue, maxValue, valueLabel, className, ...rest }: MeterProps) {
  const prefix = usePrefix();
  const labelId = useId();
  const b = `${prefix}-meter`;
  return (
    <div
      className={cx(b, className, `${b}--${kind}`)}
      role="meter"
      aria-valuemin={minValue}
      aria-valuemax={maxValue}
      aria-valuenow={value}
      aria-labelledby={labelId}
      {...rest}
    >
      <div className={`${b}__texts`}>
        <div className={`${b}__label`} id={labelId}>
          {label}
        </div>
        <div className={`${b}__value`}>{valueLabel}</div>
      </div>
      <div className={`${b}__bar-track`} aria-hidden="true">
        <div className={`${b}__bar-fill`} style={{ width: `${meterFill(value, minValue, maxValue)}%` }} />
      </div>
    </div>
  );
}
