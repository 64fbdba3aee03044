import { act, renderHook } from '@testing-library/react';
import type { FormEvent } from 'react';
import { useFormState } from './useFormState';

const submitEvent = () =>
  ({ preventDefault: vi.fn() }) as unknown as FormEvent & { preventDefault: ReturnType<typeof vi.fn> };
const INITIAL = { name: 'Ada', email: '' };

describe('useFormState', () => {
  it('overlays changes on the initial fields and submits them', () => {
    const onSubmit = vi.fn();
    const { result } = renderHook(() => useFormState(INITIAL, onSubmit));
    act(() => result.current.createChangeHandler('email', 'ada@example.com'));
    expect(result.current.formFields).toEqual({ name: 'Ada', email: 'ada@example.com' });
    const event = submitEvent();
    act(() => result.current.createSubmitHandler(event));
    expect(event.preventDefault).toHaveBeenCalled();
    expect(onSubmit).toHaveBeenCalledWith({ name: 'Ada', email: 'ada@example.com' });
  });

  it('stores the validation errors and submits only when there are none', () => {
    const onSubmit = vi.fn();
    const validate = (fields: typeof INITIAL) => (fields.email ? {} : { email: 'required' });
    const { result } = renderHook(() => useFormState(INITIAL, onSubmit, validate));
    act(() => result.current.createSubmitHandler(submitEvent()));
    expect(result.current.errors).toEqual({ email: 'required' });
    expect(onSubmit).not.toHaveBeenCalled();

    act(() => result.current.createChangeHandler('email', 'a@b.c'));
    expect(result.current.errors).toEqual({ email: 'required' });
    act(() => result.current.createSubmitHandler(submitEvent()));
    expect(result.current.errors).toEqual({});
    expect(onSubmit).toHaveBeenCalledWith({ name: 'Ada', email: 'a@b.c' });

    act(() => result.current.setErrors({ name: 'taken' }));
    expect(result.current.errors).toEqual({ name: 'taken' });
  });

  it.each([
    ['undefined', () => undefined],
    ['null', () => null],
    ['an empty object', () => ({})],
  ])('submits when the validation returns %s', (_, validate) => {
    const onSubmit = vi.fn();
    const { result } = renderHook(() => useFormState(INITIAL, onSubmit, validate));
    act(() => result.current.setErrors({ name: 'taken' }));
    act(() => result.current.createSubmitHandler(submitEvent()));
    expect(result.current.errors).toEqual({});
    expect(onSubmit).toHaveBeenCalledWith(INITIAL);
  });
});
