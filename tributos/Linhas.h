#pragma once
// The rows the tax routines read and write: the document's tax context, its header and one
// item, each column under the name the tables give it. A routine never writes into them: it
// returns the columns it writes, in the order it writes them, and the caller applies them
// (the editor writes them into its datasets, where each write may fire a handler).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace tributos {

// One column written: its name as the table spells it and the value (a null QVariant clears
// the column).
struct Escrita {
    QString Coluna;
    QVariant Valor;
    bool operator==(const Escrita &) const = default;
};
using Escritas = std::vector<Escrita>;

// What the editor knows of the document beyond its rows: the kind and side, the switches the
// constructor and the screen set, the company's parameters and the installation's options
// the routines read, and the context the states come from.
struct Contexto {
    int Tipo = 0;
    bool Receber = true;
    // the tax context (CarregarUFsDoDocumento)
    QString UFOrigem, UFDestino;
    QString ContribuinteICMSCliente;
    QString BaseICMSReduzidaLocal;
    QString SemCreditoIPILocal;
    double AliquotaSimplesLocal = 0;
    // the editor's switches
    bool CalculaICMS = false, CalculaIPI = false, CalculaICMSST = false, CalculaIBSCBS = false;
    bool ICMSPorEstados = false;
    bool EmpresaSubstitutaTributaria = false;
    bool STVendaInterestadual = false;
    QString LetraIPINasEntradas;
    bool ClienteSemIPI = false, FornecedorSemIPI = false;
    bool GeraICMSSTDeFrete = false;
    // company parameters
    bool SubstitutoTributario = false;          // SubstitutoTributario = "S"
    bool CalcularICMSSTEntradasCM = false;       // "S"
    bool UsarServicoeMercadoria = false;         // "S"
    bool InformarCFOPNaContratacao = false;      // "S"
    // installation options
    bool PersonalizacaoCliente12 = false, PersonalizacaoCliente16 = false, PersonalizacaoCliente20 = false,
         PersonalizacaoCliente29 = false, PersonalizacaoCliente31 = false, PersonalizacaoCliente37 = false,
         PersonalizacaoCliente38 = false;
    // the item grid of the payables is the window's active control (the DIFAL rate of the
    // expenses waits until it is left)
    bool GradeDeItensAtiva = false;
};

// The header (`DOCREC` or `DOCPAG`): the columns the routines read and write.
struct Cabecalho {
    qint64 NUMINT = 0;
    QString LOCAL, DESTINO, ESTADOENT;
    QVariant CLIENTE, FORNECEDOR, DESTINAT;  // null when not chosen
    QString CODFIS, CST_ICMS, indFinal;
    QString EmissaoNotaFiscal;  // `EmissãoNotaFiscal`: "P" own issue
    QDate DATAEMI;
    QVariant TOTITENS;  // null until items are totalled
    double VALORLCTO = 0, FRETE = 0, SEGURO = 0, DESPESAS = 0, DESCINC = 0, IPIDESPINC = 0, PEDAGIO = 0;
    double DescontoNaoIncluso = 0, DESPNAOINC = 0, ICMSDESPNI = 0;
    QString BaseCalculoICMSReduzida;  // `BaseCálculoICMSReduzida`
    // ICMS and its book columns
    double BASECALC = 0, ALIQICMS = 0, ICM = 0;
    double LF_ISENCAO = 0, LF_NAOINCI = 0, LF_BASEREDUZIDA = 0, LF_SUBSTRB = 0, LF_DIFERIM = 0, LF_SUSPENS = 0,
           LF_OUTRAS = 0;
    QVariant BASESTRIB;
    double ICMSSTINC = 0, ICMSSTRIB = 0, FCP = 0;
    double BaseICMSDespInc = 0, ICMSDespInc = 0, OutrasICMSDespInc = 0, NaoIncDespInc = 0, SubstribDespInc = 0;
    double BaseICMSSTDespInc = 0, ICMSSTINCDespInc = 0;
    QString DiferencaAliquotaICMS;  // `DiferençaAlíquotaICMS`
    double AliquotaDifAliq = 0;
    double BaseICMSSemIsencao = 0, ICMSSemIsencao = 0;  // `BaseICMSSemIsenção`, `ICMSSemIsenção`
    // IPI
    double BASEIPI = 0, IPI = 0, ISENTASIPI = 0, OUTRASIPI = 0;
    double BaseIPIDespInc = 0, IPIDespIncFiscal = 0, IsentasIPIDespInc = 0, OutrasIPIDespInc = 0;
    // PIS and COFINS
    QString CST_PIS, CST_COFINS, PISCOFINSCumulativo;
    double BasePIS = 0, AliquotaPIS = 0, PIS = 0, BaseCOFINS = 0, AliquotaCOFINS = 0, COFINS = 0;  // "Base PIS"
    // CBS and IBS
    double vBCIBSCBS = 0, vCBS = 0, vDifCBS = 0, vIBSUF = 0, vDifUF = 0, vIBSMunicipio = 0, vDifMunicipio = 0;
    // imports
    double BaseImpostoImportacao = 0, ImpostoImportacao = 0, DespesasAduaneiras = 0, PISImportacao = 0,
           COFINSImportacao = 0, IOFImportacao = 0;
    // the key of an electronic document and its number and series
    QString ChaveNFe, SERDOC;
    qint64 NUMDOC = 0;
    // the ISS the document retains (ValorISSRetido, of the withholdings)
    double ValorISSRetido = 0;
    // the master row is being edited or inserted
    bool EmEdicao = true;
};

// One item (`DOCRECIT` or `DOCPAGIT`). Money and tax columns are per unit of `QTDE`.
struct Item {
    double QTDE = 0, VALOR = 0, ValorUnitarioSemIsencao = 0, IPI = 0, DescontoItem = 0;
    qint64 NUMREF = 0;
    QString CODFIS, Aplicacao, CODICMS;
    double ALIQICMS = 0, REDICMS = 0, MVA = 0, FEM = 0, PMPF = 0;
    // ICMS and its book columns (`ICM` is `ICMS` on the payable side, `LF_SUBSTRB` its `LF_SUBTRIB`)
    double BASECALC = 0, ICM = 0;
    double LF_ISENCAO = 0, LF_SUSPENS = 0, LF_SUBSTRB = 0, LF_NAOINCI = 0, LF_BASEREDUZIDA = 0, LF_DIFERIM = 0,
           LF_OUTRAS = 0;
    double BASESTRIB = 0, ICMSSTINC = 0, FCP = 0, IcmsSemIsencao = 0;
    double BASEIPI = 0, ISENTASIPI = 0, OUTRASIPI = 0;
    QString CST_IPI;
    double AliquotaDifAliq = 0;
    QString DiferencaAliquotaICMS;
    std::optional<double> ICMSFCPUFDest, ICMSUFDest, ICMSUFRemet, PercICMSInterPart;
    QString CSOSN, cBenef;
    double AliquotaCargaTributaria = 0;
    // PIS and COFINS
    QString CST_PIS, CST_COFINS, NAT_BC_CRED;
    double BasePIS = 0, BaseCOFINS = 0, AliquotaPIS = 0, AliquotaCOFINS = 0, PIS = 0, COFINS = 0;
    // CBS and IBS
    QString cClassTrib;
    double vBCIBSCBS = 0;
    double ValorCBS = 0, AliquotaCBS = 0, ReducaoAliquotaCBS = 0, vDifCBS = 0, pDifCBS = 0;
    double ValorIBS_UF = 0, AliquotaIBS_UF = 0, ReducaoAliquotaIBS_UF = 0, vDifIBS_UF = 0, pDifIBS_UF = 0;
    double ValorIBS_Municipio = 0, AliquotaIBS_Municipio = 0, ReducaoAliquotaIBS_Municipio = 0, vDifIBS_Municipio = 0,
           pDifIBS_Municipio = 0;
    double ISS = 0;
    // imports
    double BaseImpostoImportacao = 0, ImpostoImportacao = 0, DespesasAduaneiras = 0, IOFImportacao = 0;
    double CMV = 0, IRRF = 0;
    // the header's expenses spread over the item on saving
    double DESPESAS = 0, IPIDESP = 0, ICMSDESP = 0, DESPNAOINC = 0;
};

// The columns of each row by the names the tables give them, on either side. A write names
// the column as that side's table spells it.
QString ColunaICMSDoItem(bool receber);      // "ICM" / "ICMS"
QString ColunaSubstituicao(bool receber);    // "LF_SUBSTRB" / "LF_SUBTRIB"
// Applies writes to a row; a column it does not hold raises (a routine wrote a name the row
// does not know).
void Aplicar(Item &item, const Escritas &escritas);
void Aplicar(Cabecalho &cabecalho, const Escritas &escritas);
void Aplicar(Item &item, const Escrita &escrita);
void Aplicar(Cabecalho &cabecalho, const Escrita &escrita);
// The columns each row holds, as that side's table spells them (the other side's spelling of
// the ICMS and substitution columns left out).
QStringList ColunasDoItem(bool receber);
QStringList ColunasDoCabecalho(bool receber);
// Writes the column at that position of ColunasDoItem / ColunasDoCabecalho of the side, as
// Aplicar would by its name: the readers of many rows find each column once.
void AplicarColuna(Item &item, bool receber, int indice, const QVariant &valor);
void AplicarColuna(Cabecalho &cabecalho, bool receber, int indice, const QVariant &valor);
// The value of a column of a row by its name, for the adapters and the tests.
QVariant Valor(const Item &item, const QString &coluna);
QVariant Valor(const Cabecalho &cabecalho, const QString &coluna);

}
