#pragma once
// The rules behind the header fields of the document editor: the local, the party, the dates,
// the fiscal key, the vehicle and the customer's agreement. Each rule that decides a value is a
// function of what it reads, so it is tested on its own; the handlers read the record and the
// database and call them.
#include "platform/db/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class TEdicaoDocFinanceiro;

namespace sf {

using DiaUtil = std::function<QDate(const QDate &)>;

// --- Dates.

// The movement date of a new document from its issue date: the server's date and time when
// the issue is today, else the issue date at midnight.
QDateTime DataDoMovimento(const QDate &emissao, const QDateTime &servidor);

// The competence date a blank competence takes when the issue date changes.
struct Competencia {
    bool Livre = false;     // `UsarDataDeCompetência` 'L'
    int DiaLimite = 0;      // the month's closing day; 0 or less, none
};
QDate CompetenciaEmBranco(const Competencia &c, const QDate &emissao, const QDate &servidor, const DiaUtil &diaUtilAnterior);
// A typed competence normalised: itself, or its month's last day, moved back to a business day.
QDate AjustarDataDeCompetencia(bool livre, const QDate &competencia, const DiaUtil &diaUtilAnterior);

// Whole days between two issue dates, truncated toward zero; 0 when the first is blank.
int DiasDeDeslocamento(const QDate &aoEntrar, const QDate &aoSair);

// The due dates of the withholding payables: a day of the month after the date, moved to a
// business day backwards (federal taxes and INSS) or forwards (ISS and the fixed-day ones).
enum class RegraDeVencimento : std::uint8_t { TributosFederais, INSS, ISS, NoDia };
QDate Vencimento(RegraDeVencimento regra, const QDate &data, int dia, const DiaUtil &anterior, const DiaUtil &proximo);
struct VencimentoDaRetencao {
    const char *Conjunto;   // the payable's data set
    RegraDeVencimento Regra;
    int Dia;                // for ISS and the fixed-day rule; 0 means 5
    const char *Coluna;     // the date the rule starts from
    bool (*Condicao)(int tipo, bool retemISSNaContratacao, bool retemSestSenatRPA);
};
// What a change of the issue date moves, in order; only payables with a value move.
std::span<const VencimentoDaRetencao> VencimentosDasRetencoes();

// The accounting date of the provision: the first rule that applies.
struct DatasContabeis {
    bool UsarDataDeCompetencia = false, ContabilizarPorCompetencia = false, Receber = false;
    int Tipo = 0;
    QString DataContabilProvEntrada;
    QDate DATACOMP, DATENT, DATSAI, DATAEMI;
};
QDate ObterDataContabil(const DatasContabeis &d);

// The CFOP list shows 3-character codes before 2003 and 4-character ones from then on; its
// date is compared as a date, whatever the engine keeps.
int TamanhoDoCFOPNaData(const QDate &data);

// --- Fiscal key.

// A key of 44 digits whose last is the check digit of the first 43.
bool ChaveNFeValida(const QString &chave);
// The series padded with zeros to three characters, as the key keeps it.
QString SerieDaChave(const QString &serie);

// --- Party.

// The final-consumer indicator a document takes from its recipient: a taxpayer is not one.
QString IndicadorDeConsumidorFinal(const QString &contribuinteICMS);

// --- Agreement.

// The discount of the customer's agreement on the items total, to the cent.
double DescontoDoConvenio(double totalDosItens, double taxa);

// The editor's date routines: entering and leaving the issue date, the shift of the pending
// due dates (calendar days; a failure puts every moved date back and is raised), and the
// accounting date of the document on screen.
void edtDataemiEnter(TEdicaoDocFinanceiro &e);
void edtDataemiExit(TEdicaoDocFinanceiro &e);
void DeslocarVencimentos(TEdicaoDocFinanceiro &e, int dias);
QDate ObterDataContabil(TEdicaoDocFinanceiro &e);

// A change of the field would move a saved output whose goods keep an average cost.
bool TrocaDeLocalAfetaCustoMedio(TEdicaoDocFinanceiro &e, const QString &nome);
// The access key against the document's issuer, number and series; strict refuses.
void ValidarChaveNFe(TEdicaoDocFinanceiro &e, bool estrito);

// The customer's agreement: its discount on a new document, its text on the party's controls.
void AplicarConvenioDoCliente(TEdicaoDocFinanceiro &e);
// The observations of the document in a window of their own; OK writes them.
void ippObservacoesClick(TEdicaoDocFinanceiro &e);

// --- Vehicle.

// The meter of the document's vehicle: its row (`qryInfoVeiculo`: unit, cost centre, brand,
// plate state and plate) and the checks of a reading. A reading is the accumulated value.
class TMedidorDoVeiculo : public QObject {
public:
    explicit TMedidorDoVeiculo(QObject *dono);
    db::Dataset qryInfoVeiculo{QStringLiteral("qryInfoVeiculo")};
    void SelecionarVeiculo(int veiculo);
    // The vehicle already selected read again, as a save may have changed its rows.
    void ReabrirVeiculo();
    int ObterVeiculo() const; // 0 when none
    void ValidarMarcacao(double marcacao, const QDate &data);
    double ObterAcumulado(double marcacao, const QDate &data) const;
};
// "Buscar dados do veículo": brand, plate state and plate of the document's own vehicle.
void lblbscVeiculoClick(TEdicaoDocFinanceiro &e);

// --- Simplified operational mode.

enum class Supressao : std::uint8_t { Historico, Quitado, ColunaDosItens, Guias };
struct SupressaoDoModoSimplificado {
    const char *Parametro;          // the company's flag, on when 'S'
    Supressao Efeito;
    const char *Alvo;               // the item column, or the tabs separated by commas
    bool (*Condicao)(int tipo, bool receber);
};
std::span<const SupressaoDoModoSimplificado> SupressoesDoModoSimplificado();
std::vector<const SupressaoDoModoSimplificado *> SupressoesQueSeAplicam(int tipo, bool receber,
                                                                       const std::function<QString(const char *)> &parametro);
// A new document's window without what the company's flags suppress.
void AplicarModoSimplificado(TEdicaoDocFinanceiro &e);

// The locals of the reference local's branch, offered to the items (`qryLocaisDaFilial`): the
// destination of a transfer, the document's local otherwise. An unknown local changes nothing.
void CarregarLocaisDaFilial(TEdicaoDocFinanceiro &e);
db::Dataset &LocaisDoDocumento(TEdicaoDocFinanceiro &e);

// --- Tyres.

// The text between the first "(" and the next ")" of a cell under the title "Id Histórico".
QString ExtrairIdHistoricoPneu(const QString &texto, const QString &titulo);
// A tyre of a list of the tyre board as an order or a sale takes it. A list that carries the
// tyre's "Id Pneu" gives its history row; the rest is read from the tyre's own row when asked,
// in one statement, so another desk's change counts and the pieces are of one version. A list
// without it (or a tyre gone) gives what its own columns hold.
struct TPneuDaLista {
    QVariant produto, local;
    QString codigo, historico, marca, modelo, dimensao, construcao;
};
TPneuDaLista LerPneuDaLista(const db::Dataset &lista);
// The item text of a tyre: "Pneu " + Código + "(" + Id Histórico + ") " + Marca, then Modelo,
// Dimensão and Construção each after a blank, every piece without its trailing blanks.
QString MontarDescricaoPneu(const TPneuDaLista &pneu);
QString MontarDescricaoPneu(const db::Dataset &pneus);
// Links the sale to the tyre's history row; refused unless the row exists and is unlinked.
void VincularPneuAVenda(const QString &idHistorico, int venda);

// The handlers of these rules, registered by name for the wiring.
void RegistrarManipuladoresDasDatas(TEdicaoDocFinanceiro &e);
void RegistrarManipuladoresDoLocal(TEdicaoDocFinanceiro &e);
void RegistrarManipuladoresDoCadastro(TEdicaoDocFinanceiro &e);
void RegistrarManipuladoresDaChave(TEdicaoDocFinanceiro &e);
void RegistrarManipuladoresDoVeiculo(TEdicaoDocFinanceiro &e);
void RegistrarManipuladoresDoConvenio(TEdicaoDocFinanceiro &e);

} // namespace sf
