import { useDispatch, useSelector } from 'react-redux';
import type { AppDispatch } from '../app/createAppStore';
import type { RootState } from '../app/reducers';

export const useAppDispatch = useDispatch.withTypes<AppDispatch>();
export const useAppSelector = useSelector.withTypes<RootState>();
