#pragma once

class QLabel;

// The picture of a vehicle's axle layout (1 to 33) put in `imagem`; a number without a picture
// clears it and answers false. The pictures are the program's resources ":/pneus/configuracao<n>.png".
bool CarregarImagemConfiguracaoPneu(QLabel *imagem, int configuracao);
