import '@testing-library/jest-dom/vitest';
import '../../test-utils/resizeObserver';
import { fireEvent, render, screen } from '@testing-library/react';
import { Pagination } from './Pagination';

function renderPagination(props: { page?: number; totalItems: number; pageSize?: number }) {
  const onChange = vi.fn();
  const view = render(
    <Pagination
      pageSize={10}
      pageSizes={[10, 20]}
      itemRangeText={(min, max, total) => `${min}-${max} on ${total} elements`}
      pageLabel="Page"
      pageSizesLabel="Items per page"
      previousButtonLabel="Previous page"
      nextButtonLabel="Next page"
      onChange={onChange}
      {...props}
    />,
  );
  return {
    onChange,
    rerender: view.rerender,
    previous: screen.getByRole('button', { name: 'Previous page' }),
    next: screen.getByRole('button', { name: 'Next page' }),
  };
}

describe('Pagination', () => {
  it('on the last page shows the rest of the items and disables next', () => {
    const { previous, next } = renderPagination({ page: 3, totalItems: 23 });
    expect(screen.getByText('21-23 on 23 elements')).toHaveClass('tvq-pagination__total');
    expect(next).toBeDisabled();
    expect(previous).toBeEnabled();
    expect(screen.getByRole('navigation')).toHaveClass('tvq-pagination');
  });

  it('moves between pages and reports each move', () => {
    const { previous, next, onChange } = renderPagination({ totalItems: 23 });
    expect(screen.getByText('1-10 on 23 elements')).toBeInTheDocument();
    expect(previous).toBeDisabled();
    fireEvent.click(next);
    fireEvent.click(next);
    expect(onChange.mock.calls).toEqual([[2], [3]]);
    expect(screen.getByText('21-23 on 23 elements')).toBeInTheDocument();
    expect(next).toBeDisabled();
    fireEvent.click(previous);
    expect(onChange).toHaveBeenLastCalledWith(2);
    expect(screen.getByText('11-20 on 23 elements')).toBeInTheDocument();
  });

  it('follows a changed page prop', () => {
    const { rerender } = renderPagination({ page: 1, totalItems: 23 });
    rerender(
      <Pagination
        page={2}
        pageSize={10}
        pageSizes={[10]}
        totalItems={23}
        itemRangeText={(min, max, total) => `${min}-${max} on ${total} elements`}
      />,
    );
    expect(screen.getByText('11-20 on 23 elements')).toBeInTheDocument();
  });

  it.each([
    [{ totalItems: 0 }, '0-0 on 0 elements'],
    [{ totalItems: 5, pageSize: 0 }, '0-0 on 5 elements'],
  ])('with %j has no page to go to', (props, text) => {
    const { previous, next } = renderPagination(props);
    expect(screen.getByText(text)).toBeInTheDocument();
    expect(previous).toBeDisabled();
    expect(next).toBeDisabled();
  });
});
