#pragma once
// The service orders' records: their codes, the place an order is done, the classes of a
// measured value and their colours. An order is a header in OSINTERNASM, its services in
// ITOSINTERNASM (each with its components to check in ITOSINTERNACP); the predictive services
// wait in SvPend until a generated order takes them.
#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

// How the order came to be (TIPOOS "A"/"M"), its kind (TIPOSV "P"/"C"), an item's state
// (STATUS "P"/"R") and origin (TIPO "P"/"C"), as the lists show them.
QString DescricaoDoTipoOS(const QString &tipoOS);
QString DescricaoDoTipoSV(const QString &tipoSV);
QString DescricaoDoStatusDoItem(const QString &status);
QString DescricaoDoTipoDoItem(const QString &tipo);

// The place as a code writes it: three characters, a number of 1 or more padded with "0" on
// the left, anything else with "X" (empty gives XXX, 7 gives 007, AB gives XAB).
QString LocalDoCodigoOS(const QString &local);
// 4 digits up to 2023, 5 from 2024.
int LarguraDoNumeroOS(int ano);
// Year, place, number and kind: 2023OF10042P, 2024OF100042P. Raises EErro past the width.
QString MontarCodigoOS(int ano, const QString &local, int numero, const QString &tipoSV);
// A code as printed, its groups apart: 2023-OF1-0042-P. A code of another shape is kept.
QString FormatarCodigoOS(const QString &codigo);

// The place where an order of that kind is done: for "P" the first workshop (eOficina "S") of
// the branch of the vehicle's place, empty when the branch has none; otherwise the vehicle's
// own place.
QString ObterLocalDaOS(db::Connection &conexao, const QString &equipamento, const QString &tipoSV);

// The next order code for the equipment, the request date and kind; a `local` given replaces
// the place found (padded the same way). The number is taken from the ContadorOS row of the
// year, place and kind inside the caller's transaction (made, the first time, after the
// greatest code already there), so it stays held until that transaction ends; past 9,999 (to
// 2023) or 99,999 numbers it raises EErro.
QString GerarCodigoOS(db::Connection &conexao, const QString &equipamento, const QDateTime &data, const QString &tipoSV,
                      const QString &local = {});

// The bounds of a measurement (FaixaMedSv), each possibly absent, and the class of a value:
// -1 without a row, 0 with no bound set, 1 below the lower limit, 2 under the normal band, 3
// normal, 4 over it, 5 above the upper limit.
struct TFaixaDeMedicao {
    bool existe = false;
    std::optional<double> limiteInf, normalInf, normalSup, limiteSup;
};
int ClassificarMedicao(double valor, const TFaixaDeMedicao &faixa);
TFaixaDeMedicao LerFaixaDeMedicao(db::Connection &conexao, const QString &modelo, const QString &compartimento,
                                  const QString &servico);
int ClassificarMedicao(db::Connection &conexao, double valor, const QString &modelo, const QString &compartimento,
                       const QString &servico);

// Colours in the stored form (blue byte highest, red lowest): class 0 gives the default, 1 and 5
// red, 2 and 4 yellow, 3 green, any other black. By name (any case): VERDE, VERMELHO, AMARELO,
// AZUL, VERDE-AMARELO (olive), VERMELHO-AMARELO (maroon); anything else the default.
int ObterCorDaClassificacao(int classe, int corPadrao);
int ObterCorPorNome(const QString &nome, int corPadrao);
QColor CorDaTela(int cor);
