// Paints the page colour once text in each of the four Poppins weights can be drawn.
const weights = [300, 400, 600, 700];
await Promise.all(weights.map((weight) => document.fonts.load(`${weight} 16px Poppins`, 'Tovra')));
const block = document.createElement('div');
block.className = 'painted';
for (const weight of weights) {
  const line = document.createElement('p');
  line.style.fontWeight = String(weight);
  line.textContent = 'Tovra Lumentrix';
  block.append(line);
}
document.getElementById('root').append(block);
