/*
 * Holds the table of checks that precede a save and runs an open document through it, stopping at
 * the first exception. The operator's rights are tested ahead of the table, and for kind 48 they
 * are the only test. A refusal travels as EErro with its text and an abandoned save as EAbort, so
 * a step that returns normally has passed.
 */
#include "Sf/gravacao/ValidacaoDoDocumento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include <QLocale>

namespace sf {

namespace validacaododocumento {

// The position in the array sets the running order, not the number beside it. Later steps use what
// earlier ones leave: 20 and 21 read the line counts stored by 19.
constexpr VerificacaoAntesDeGravar Sequencia[] = {
    {1, "Passo01", &Passo01},
    {2, "Passo02", &Passo02},
    {3, "Passo03", &Passo03},
    {4, "Passo04", &Passo04},
    {5, "Passo05", &Passo05},
    {6, "Passo06", &Passo06},
    {7, "Passo07", &Passo07},
    {8, "Passo08", &Passo08},
    {9, "Passo09", &Passo09},
    {10, "Passo10", &Passo10},
    {11, "Passo11", &Passo11},
    {12, "Passo12", &Passo12},
    {13, "Passo13", &Passo13},
    {14, "Passo14", &Passo14},
    {15, "Passo15", &Passo15},
    {16, "Passo16", &Passo16},
    {17, "Passo17", &Passo17},
    {18, "Passo18", &Passo18},
    {19, "Passo19", &Passo19},
    {20, "Passo20", &Passo20},
    {21, "Passo21", &Passo21},
    {22, "Passo22", &Passo22},
    {23, "Passo23", &Passo23},
    {24, "Passo24", &Passo24},
    {25, "Passo25", &Passo25},
    {26, "Passo26", &Passo26},
    {27, "Passo27", &Passo27},
    {28, "Passo28", &Passo28},
    {29, "Passo29", &Passo29},
    {30, "Passo30", &Passo30},
    {31, "Passo31", &Passo31},
    {32, "Passo32", &Passo32},
    {33, "Passo33", &Passo33},
    {34, "Passo34", &Passo34},
    {35, "Passo35", &Passo35},
    {36, "Passo36", &Passo36},
    {37, "Passo37", &Passo37},
    {38, "Passo38", &Passo38},
    {39, "Passo39", &Passo39},
    {40, "Passo40", &Passo40},
    {41, "Passo41", &Passo41},
};

} // namespace validacaododocumento

std::span<const VerificacaoAntesDeGravar> VerificacoesAntesDeGravar() { return validacaododocumento::Sequencia; }

void VerificarAntesDeGravar(TEdicaoDocFinanceiro &editor)
{
    VerificarDireitosDoOperador(editor);
    // The unused-number record is saved as typed.
    if (editor.TipoDocumento() == 48)
        return;
    for (const VerificacaoAntesDeGravar &v : VerificacoesAntesDeGravar())
        v.Verificar(editor);
}

void Recusar(const QString &mensagem) { throw EErro(mensagem); }

void PerguntarOuDesistir(const QString &pergunta)
{
    // Whatever the answer, only rpSim lets the save go on.
    if (Perguntar(pergunta, pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        throw EAbort();
}

QString Moeda(double valor)
{
    // The locale is fixed, so the text does not follow the machine's regional settings: 0.5 gives
    // "0,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

} // namespace sf
