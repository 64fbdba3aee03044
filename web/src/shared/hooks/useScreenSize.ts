import { useEffect, useState } from 'react';

/** Widths below this are small devices (the lg breakpoint). */
const SMALL_DEVICE_BELOW = 992;

export function useScreenSize(): { screenWidth: number; smallDevice: boolean } {
  const [screenWidth, setScreenWidth] = useState(() => window.innerWidth);
  useEffect(() => {
    const onResize = () => setScreenWidth(window.innerWidth);
    window.addEventListener('resize', onResize);
    return () => window.removeEventListener('resize', onResize);
  }, []);
  return { screenWidth, smallDevice: screenWidth < SMALL_DEVICE_BELOW };
}
