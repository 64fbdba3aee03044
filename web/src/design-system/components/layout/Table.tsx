import type { HTMLAttributes, TdHTMLAttributes, ThHTMLAttributes } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

type Extent = 'sm' | 'md' | 'lg';

export interface TableProps extends HTMLAttributes<HTMLTableElement> {
  layoutOptions?: { layout?: 'fixed' | 'auto'; preventContentOverflow?: boolean };
}

export function Table({ layoutOptions, className, ...rest }: TableProps) {
  const prefix = usePrefix();
  return (
    <table
      className={cx(`${prefix}-table`, className, {
        [`${prefix}-table-layout--fixed`]: layoutOptions?.layout === 'fixed',
        [`${prefix}-table-layout--content-overflow`]: layoutOptions?.preventContentOverflow,
      })}
      {...rest}
    />
  );
}

export function TableHead({ className, ...rest }: HTMLAttributes<HTMLTableSectionElement>) {
  const prefix = usePrefix();
  return <thead className={cx(`${prefix}-table__head`, className)} {...rest} />;
}

export function TableBody({ className, ...rest }: HTMLAttributes<HTMLTableSectionElement>) {
  const prefix = usePrefix();
  return <tbody className={cx(`${prefix}-table__body`, className)} {...rest} />;
}

export function TableRow({ className, ...rest }: HTMLAttributes<HTMLTableRowElement>) {
  const prefix = usePrefix();
  return <tr className={cx(`${prefix}-table__row`, className)} {...rest} />;
}

export interface TableHeaderProps extends ThHTMLAttributes<HTMLTableCellElement> {
  size?: Extent;
}

export function TableHeader({ scope = 'col', size, className, ...rest }: TableHeaderProps) {
  const prefix = usePrefix();
  return (
    <th
      className={cx(`${prefix}-table__header`, className, { [`${prefix}-table__cell--width-${size}`]: size })}
      scope={scope}
      {...rest}
    />
  );
}

export interface TableCellProps extends TdHTMLAttributes<HTMLTableCellElement> {
  displayOptions?: { width?: Extent; height?: Extent; kind?: 'ellipsis' | 'scrollbar' };
}

export function TableCell({ displayOptions = {}, className, children, ...rest }: TableCellProps) {
  const prefix = usePrefix();
  const c = `${prefix}-table__cell`;
  const { width, height, kind } = displayOptions;
  return (
    <td
      className={cx(c, className, {
        [`${c}--width-${width}`]: width,
        [`${c}--height-${height}`]: height,
        [`${c}--ellipsis`]: kind === 'ellipsis',
        [`${c}--scrollbar`]: kind === 'scrollbar',
      })}
      {...rest}
    >
      {kind === 'scrollbar' ? <div>{children}</div> : children}
    </td>
  );
}
