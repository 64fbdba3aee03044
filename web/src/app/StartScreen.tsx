export default function StartScreen() {
  return (
    <main className="lmk-start">
      <h1 className="lmk-start__title">Tovra Lumentrix</h1>
    </main>
  );
}
