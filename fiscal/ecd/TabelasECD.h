#pragma once
// The accounting book's tables apart from any run: the two generations' lists (qualifications,
// the window's choices, the stored settings' keys, the 9900 record types), the layout by the
// period's start, the level of an account under a mask and the checks of the options.
#include "fiscal/ecd/OpcoesECD.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace fiscal::ecd {

struct TQualificacaoECD {
    int Tipo;
    const char *Descricao;
};
// The responsible person's qualifications, code and description (2013 lacks 910 and 920).
const std::vector<TQualificacaoECD> &QualificacoesECD(TGeracaoDoLivro geracao);

// The window's choices, each a code and its text; the code is the text's first character.
const QStringList &ItensDaFinalidade();        // "0 - Original" ...
const QStringList &ItensDaSituacaoInicio();
const QStringList &ItensDoPorte();
const QStringList &ItensDaSituacaoEspecial();  // the first one has a blank code
const QStringList &ItensDaApuracao();          // "Anual", "Trimestral": the index is the value
const QStringList &ItensDoTipoECD();
// The first character of a choice; empty when it is a blank.
QString CodigoDoItem(const QString &texto);

// The keys of the options kept under "ExportacaoECD2015" or "ExportacaoECD2013".
const QStringList &ChavesDasOpcoesECD(TGeracaoDoLivro geracao);
QString IdentificadorDasOpcoesECD(TGeracaoDoLivro geracao);

// I010's layout code by the period's start ("2.00" up to 2013, then one a year to "9.00").
QString CodigoDoLeiauteECD(const QDate &inicio);
// The 9900 record types in the file's order.
const QStringList &RegistrosDo9900ECD(TGeracaoDoLivro geracao);
// The blocks in file order.
const QStringList &BlocosDoArquivoECD();

// The level of a code under a mask such as "X.X.XX": each "X" takes one character of the code,
// any other character of the mask passed while the code lasts adds a level.
int NivelDaConta(const QString &conta, const QString &mascara);

// The first refusal of the options in the window's order; empty when the run may start.
QString VerificarOpcoesECD(const TOpcoesECD &opcoes);

// A month's closing balances that do not add up to nothing, beyond the tolerance of amounts.
bool SomaDoMesDesbalanceada(double soma);

}
