#pragma once
// What the EFD ICMS/IPI file decides by tables, apart from any run: the layout version by the
// period's start, the fields that appear from a date on, each record's field count, the document
// models by group, a note's situation code, the classes of the adjustment codes, the 9900 list,
// the run's phases and its refusals.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace fiscal::efd {

// COD_VER: the first limit the start is before wins. A start on or after the last limit is past
// the table: the file keeps the last version and the run lists an occurrence, so a new layout is
// not written silently under the old one.
struct TVersaoDoLeiaute {
    QDate antesDe;
    const char *versao;
};
const std::vector<TVersaoDoLeiaute> &VersoesDoLeiaute(); // 18 rows, "002" to "019"
QString VersaoDoLeiaute(const QDate &inicio);
bool VersaoDoLeiauteConhecida(const QDate &inicio);

// A field that exists from a date on: counted from the date itself (inclusive) or from the day
// after it.
struct TCorteDeCampo {
    const char *registro;
    int campo; // its position, the record's name being 1
    QDate desde;
    bool inclusive;
    bool Vale(const QDate &inicio) const { return inclusive ? inicio >= desde : inicio > desde; }
};
const std::vector<TCorteDeCampo> &CortesDeCampos();
// The number of fields (the name included) of a record for a period starting on `inicio`;
// 0 for a record the table does not hold.
int CamposDoRegistro(const QString &registro, const QDate &inicio);
// Whether field `campo` of `registro` is written for a period starting on `inicio`.
bool CampoExiste(const QString &registro, int campo, const QDate &inicio);

// The document models read by the file, by group.
enum class TGrupoDeModelo { NotaFiscal, ContaDeConsumo, Transporte, Comunicacao, Cupom };
struct TModeloDeDocumento {
    const char *modelo;
    TGrupoDeModelo grupo;
};
const std::vector<TModeloDeDocumento> &ModelosDeDocumento();
QStringList ModelosDoGrupo(TGrupoDeModelo grupo);
std::optional<TGrupoDeModelo> GrupoDoModelo(const QString &modelo);

// COD_SIT of C100, the first that applies.
struct TSituacaoDaNota {
    QString sitpgto;       // the document's SITPGTO
    QString modelo;        // ModFiscal
    QString statusInterno; // of its NF-e batch row
    QString serie;         // SERDOC
    QString tipo;          // the fiscal row's kind
    QString tabela;        // "DOCPAG" or "DOCREC"
    QString cfop;
};
QString CodigoDaSituacao(const TSituacaoDaNota &nota);
// "02" to "05": the note is written with its identification only.
bool FormaCurta(const QString &codSit);
// SER: models 55 and 65 zero-padded to three; null is "0".
QString SerieDoDocumento(const QString &modelo, const QString &serie);
// IND_FRT: from 01/07/2011 the stored 0, 1, 2 become 2, 0, 1; other values and older
// documents keep theirs; null is 0.
QString IndicadorDoFrete(const QVariant &respFrete, const QDate &emissao);

// DT_INV of block H by the period's start: a May file reports 31 March, August 30 June,
// November 30 September, any other month 31 December of the year before.
QDate DataDoInventario(const QDate &inicio);
// The holder indicator of H010 and K200 from the stock's possession code ("1" own and held,
// "2" own held by others, "3" others' held here); anything else is kept.
QString IndicadorDaPosse(const QString &posse);
// Block K exists for periods starting after 31/12/2015; K010 from 01/01/2023.
bool TemBlocoK(const QDate &inicio);
bool TemK010(const QDate &inicio);

// COD_SIT of D100, the first that applies: "02" cancelled, "06" complementary, "04" a denied
// CT-e, else "00".
QString SituacaoDoTransporte(const QString &sitpgto, const QString &tipo, const QString &modelo, const QString &statusInterno);
// COD_SIT of C500 and D500, the first that applies: "02" cancelled, "06" complementary, else "00".
QString SituacaoDoServico(const QString &sitpgto, const QString &tipo);
// The PIS and COFINS rates (%) of the utility and communication bills, by the branch's regime.
struct TAliquotasPISCOFINS {
    double pis, cofins;
};
TAliquotasPISCOFINS AliquotasPISCOFINS(bool naoCumulativo);
// C420: a fiscal printer's partial total by the situation it reports (a four-digit rate such as
// "1700", "F", "I", "N", "Canc", "DESC" or "AT", letters read by their canonical code, not
// case-blind): its code, the CST its items carry (empty for discounts), its rate and whether it
// is numbered. A rate is CST "00" when it is one of the full rates of the branch's state, "20"
// (an effective rate of a reduced base) otherwise.
struct TTotalizadorDoECF {
    QString codigo, cst;
    double aliquota = 0;
    bool numerado = false;
};
TTotalizadorDoECF TotalizadorDoECF(const QString &situacao, const QString &uf);
// The full ICMS rates (%) of a state's own operations and of the interstate ones.
const std::vector<double> &AliquotasCheias(const QString &uf);
// The rate a sale was really taxed at: on a reduced base, the nominal rate over the whole value
// (12 % on 58.33 % of it is 7 %), as the printer's partial totals carry it; rounded to 2 places.
double AliquotaEfetiva(double aliquota, double base, double valor);
// An access key of 44 digits whose last one is the modulo-11 check digit of the others.
bool ChaveDeAcessoValida(const QString &chave);

// E110: what a document adjustment code (by its characters 3 and 4) or an apuração adjustment
// code counts as.
enum class TClasseDoAjuste { Nenhuma, AjustesDeb, AjustesCred, TotalAjusteDeb, EstornosCred, TotalAjusteCred, EstornosDeb, Deducoes, DebEspeciais };
TClasseDoAjuste ClasseDoAjusteDoDocumento(const QString &codAjuste);
TClasseDoAjuste ClasseDoAjusteDaApuracao(const QString &codAjuste);

// The branch's PIS and COFINS are non-cumulative unless its `CálculoPISCOFINS` says otherwise
// (null reads as "N"); it is in the Simples Nacional when `OptanteSimplesNacional` is "S" or "E"
// and its limit (`LimiteSimplesEstourado`, null as "N") was not exceeded.
bool PISCOFINSNaoCumulativo(const QString &calculoPISCOFINS);
bool OptanteDoSimples(const QString &optanteSimplesNacional, const QString &limiteSimplesEstourado);

// The CSTs of IPI, PIS and COFINS a C170 item carries when the item stores none: from the
// supplier, the customer and the product, the first that applies. A null text is a column the
// database left null (the next rule is tried); a stored text, even blank, is taken as it is.
struct TDadosDoCST {
    bool pagar = false;                 // an item of a payable
    bool transferenciaRecebida = false; // a receivable transfer on its entry side
    bool semItens = false;              // the made-up item of a document without items: the
                                        // item's CSTs are the document's own
    QString tipo;                       // the document's kind
    double ipi = 0;                     // the item's IPI amount
    QString cstIpi, cstPis, cstCofins;  // the item's own
    QString produtoCreditoPis, produtoCstIpiEntrada, produtoCstIpiSaida, produtoCstPisEntrada, produtoCstCofinsEntrada, produtoCstPis,
        produtoCstCofins;
    QString complementarCstPis, complementarCstCofins; // the complementary note's product, without items
    QString fornecedorCreditoPis;
    QString clienteContribuinteIpi, clienteCstIpi, clienteRetemPisCofins, clienteCstPisCofins;
    QString cstPisTransferencia, cstCofinsTransferencia; // the document's CST_PIS_TRF and CST_COFINS_TRF
};
QString CSTDoIPI(const TDadosDoCST &d);
QString CSTDoPIS(const TDadosDoCST &d);
QString CSTDaCOFINS(const TDadosDoCST &d);

// The record types of block 9's 9900 lines, in their fixed order (127).
const QStringList &RegistrosDo9900();
// The blocks in file order.
const QStringList &BlocosDoArquivo();

// The phases of a run, in order (13).
const QStringList &FasesDaGeracao();
// The refusals of a run's checks, in the order they are made.
const QStringList &RecusasDaGeracao();

// The calculated presumed credit's 1921 code and text by branch; a branch not listed takes the
// row with no branch.
struct TAjusteDoCreditoPresumido {
    const char *filial;
    const char *codigo;
    const char *texto;
};
const std::vector<TAjusteDoCreditoPresumido> &AjustesDoCreditoPresumido();
const TAjusteDoCreditoPresumido &AjusteDoCreditoPresumido(const QString &filial,
                                                          const std::vector<TAjusteDoCreditoPresumido> &tabela = AjustesDoCreditoPresumido());

}
