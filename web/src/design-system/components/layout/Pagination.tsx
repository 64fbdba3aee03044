import { useEffect, useState, type HTMLAttributes, type ReactNode } from 'react';
import { ChevronLeftIcon, ChevronRightIcon } from '@heroicons/react/20/solid';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { Btn } from '../actions/Btn';
import { Dropdown } from '../forms/Dropdown';
import { paginationRange } from './paginationRange';

export interface PaginationProps extends Omit<HTMLAttributes<HTMLElement>, 'onChange' | 'children'> {
  page?: number;
  pageSize: number;
  pageSizes: number[];
  totalItems: number;
  itemRangeText: (min: number, max: number, total: number) => ReactNode;
  pageLabel?: ReactNode;
  pageSizesLabel?: ReactNode;
  previousButtonLabel?: string;
  nextButtonLabel?: string;
  onChange?: (page: number) => void;
  onPageSizeChange?: (pageSize: number) => void;
}

export function Pagination({
  page,
  pageSize,
  pageSizes,
  totalItems,
  itemRangeText,
  pageLabel,
  pageSizesLabel,
  previousButtonLabel,
  nextButtonLabel,
  onChange,
  onPageSizeChange,
  className,
  ...rest
}: PaginationProps) {
  const prefix = usePrefix();
  const b = `${prefix}-pagination`;
  const [current, setCurrent] = useState(page ?? 1);
  useEffect(() => setCurrent(page ?? 1), [page]);

  const { pageCount, min, max } = paginationRange(current, pageSize, totalItems);
  const pages = Array.from({ length: pageCount }, (_, i) => i + 1);
  const moveTo = (target: number) => {
    setCurrent(target);
    onChange?.(target);
  };

  return (
    <nav {...rest} className={cx(b, className)}>
      <div className={`${b}__sizes`}>
        <Dropdown
          size="sm"
          className={`${b}__sizes__dropdown`}
          label={pageSizesLabel}
          items={pageSizes}
          value={pageSize}
          onChange={onPageSizeChange}
        />
        <span className={`${b}__total`}>{itemRangeText(min, max, totalItems)}</span>
      </div>
      <div className={`${b}__pages`}>
        <Btn
          kind="ghost"
          size="md"
          hasIconOnly
          icon={<ChevronLeftIcon />}
          aria-label={previousButtonLabel}
          disabled={current <= 1}
          onClick={() => moveTo(current - 1)}
        />
        <Dropdown
          size="sm"
          className={`${b}__pages__dropdown`}
          label={pageLabel}
          items={pages}
          value={current}
          onChange={moveTo}
        />
        <Btn
          kind="ghost"
          size="md"
          hasIconOnly
          icon={<ChevronRightIcon />}
          aria-label={nextButtonLabel}
          disabled={current >= pageCount}
          onClick={() => moveTo(current + 1)}
        />
      </div>
    </nav>
  );
}
