/*
 * Produces the SPED fiscal file of one branch and period and saves it. ExecutarExportacaoEFD
 * drives a TGeracaoEFD through a fixed order: Verificar refuses bad options, Preparar fills
 * temporary work tables from the documents, Montar writes the blocks, and Salvar and
 * CarimbarDocumentosDoCIAP come last, once the file is accepted. Montar walks the table returned
 * by BlocosEFD, whose entries point to the block writers. Those writers read the work tables and
 * leave the participants, items, units and other codes they mention in a shared collector. Block 0
 * describes these codes, so it is composed after the other blocks. Problems in the data are
 * gathered as occurrences and shown at the end instead of stopping the run.
 */
#include "fiscal/efd/LeituraDosServicos.h"
#include "fiscal/efd/ExportacaoEFD.h"

#include "fiscal/efd/ApuracaoDifal.h"
#include "fiscal/efd/ApuracaoIPI.h"
#include "fiscal/efd/ApuracaoST.h"
#include "fiscal/efd/BlocoD.h"
#include "fiscal/efd/blocos/Bloco0CIAP.h"
#include "fiscal/efd/blocos/Bloco1.h"
#include "fiscal/efd/blocos/SubApuracao.h"
#include "fiscal/efd/blocos/BlocoG.h"
#include "fiscal/efd/ContasDeConsumo.h"
#include "fiscal/efd/CuponsFiscais.h"
#include "fiscal/efd/NotasDeConsumidor.h"
#include "fiscal/efd/TabelasEFD.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace fiscal::efd {

namespace {

using sped::Centavos;
using sped::EmCentavos;
using sped::Numero;
// the columns read as the block writers read them
using servicos::D;
using servicos::Em;
using servicos::N;
using servicos::NV;
using servicos::T;
using servicos::V;

// Midnight of the day, for periods compared as "at or after the first day and before the day after
// the last". With a period of 1 to 31 January the limits are 1 January 00:00 and 1 February 00:00,
// so a document dated 31 January 18:30 still counts.
QDateTime Dia(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// A column's text, trimmed, and null only when the column is NULL.
QString TN(const db::Dataset &d, const char *campo)
{
    // A column the statement does not return is treated like one that is NULL, so statements with
    // different column lists can share the same reading code.
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    if (!f || f->isNull())
        return {};
    const QString t = f->asString().trimmed();
    // A QString can be empty without being null, and the two mean different things here: null says
    // nothing was stored, empty says a blank was stored. The literal keeps a blank column from
    // turning into "not stored" when it reaches the fields of TDadosDoCST.
    return t.isNull() ? QStringLiteral("") : t;
}

// Builds the inside of an SQL "in (...)": the values 01 and 55 become '01', '55'. The values are
// put between the quotes unchanged, so they must be plain codes without an apostrophe. An empty
// list gives an empty text, which is not valid inside "in ()".
QString Lista(const QStringList &valores)
{
    QStringList l;
    for (const QString &v : valores)
        l << u'\'' + v + u'\'';
    return l.join(u", ");
}

// The document models written as notes in block C. TemNotas, LerNotas and EscreverNotas filter the
// work table with this same list, so the block's data flag, the notes' loop and the cursors read
// beside it agree on which documents exist.
QString ModelosDeNotas()
{
    return Lista(ModelosDoGrupo(TGrupoDeModelo::NotaFiscal));
}

// Every model in the table of document models, quoted for SQL. EscreverApuracao uses it as its
// filter, so a row whose model is missing from that table adds neither debit nor credit to E110.
QString TodosOsModelos()
{
    QStringList l;
    for (const TModeloDeDocumento &m : ModelosDeDocumento())
        l << QString::fromLatin1(m.modelo);
    return Lista(l);
}

// Heading lines that Ocorrencias puts above the product codes without NCM. The first line holds
// blanks to set the group apart from the one before it, and the last is a rule of 125 signs. The
// list is built once and returned by reference.
const QStringList &CabecalhoNCM()
{
    static const QStringList l = {QStringLiteral("   "), QStringLiteral("Erros de NCM:"),
                                  QString::fromUtf8("Empresas Industriais são obrigadas a preencher o NCM."),
                                  QString::fromUtf8("Para corrigir estes erros Preencha o NCM para cada produto listado em Tabela / Produto / Edição na guia Tributos."),
                                  QString(125, u'=')};
    return l;
}

const QStringList &CabecalhoCST()
{
    static const QStringList l = {
        QStringLiteral("   "), QStringLiteral("Erros de CST de PIS e COFINS:"),
        QString::fromUtf8("Para corrigir estes erros Preencha o CST do PIS e da COFINS para cada produto listado em Tabela / Produto / Edição na guia PIS/COFINS."),
        QString::fromUtf8("Preencha também o CST do PIS para os produtos na edição de cada nota fiscal, no gride de produtos no campo Dados Tributários."),
        QString(125, u'=')};
    return l;
}

const QStringList &CabecalhoDoArquivo()
{
    static const QStringList l = {QStringLiteral("   "), QString::fromUtf8("Erros de consistência do arquivo:"),
                                  QString::fromUtf8("Códigos sem descrição no bloco 0, valores negativos e campos obrigatórios vazios."),
                                  QString(125, u'=')};
    return l;
}

// PIS/COFINS value fields are written only under these codes.
bool CSTComValores(const QString &cst)
{
    return Em(cst, {"01", "02", "03", "04", "05", "06", "50", "51", "52", "53", "54", "55", "56"});
}

// The lines of one period's work rows of a document, summed by CST, CFOP and rate.
struct TLinhaAnalitica {
    // The cst is the origin digit followed by the ICMS code: origin 0 and code 20 give 020. When
    // the row is stored, left(1) and mid(1) split it again into 0 and 20, so the origin must stay
    // exactly one character long.
    QString cst, cfop;
    // Part of the grouping key as well: two items with equal CST, CFOP and rate but different
    // CSOSN stay on separate rows. It stays empty for a row built from the document's own values.
    QString csosn;
    double aliquota = 0;
    // Amounts in whole cents, so that adding many items leaves no binary fraction behind; they are
    // divided by 100 when stored. The operation value opr already includes the IPI, which is also
    // kept apart in ipi.
    qint64 opr = 0, base = 0, icms = 0, baseST = 0, icmsST = 0, reducao = 0, ipi = 0;
};

}

// --- E110 and the items' expenses ------------------------------------------------------------

TSaldosE110 SaldosE110(qint64 debitos, qint64 ajustesDeb, qint64 totalAjusteDeb, qint64 estornosCred, qint64 creditos, qint64 ajustesCred,
                       qint64 totalAjusteCred, qint64 estornosDeb, qint64 saldoCredorAnterior, qint64 deducoes)
{
    // All amounts are in cents. Each reversal goes to the side opposite the one it reverses:
    // reversed credits add to the debits here, and reversed debits add to the credits in the next
    // line.
    const qint64 d = debitos + ajustesDeb + totalAjusteDeb + estornosCred;
    const qint64 k = creditos + ajustesCred + totalAjusteCred + estornosDeb;
    TSaldosE110 s;
    // With debits of 100000, credits of 60000, an earlier credit of 10000 and deductions of 5000,
    // the balance is 30000 and 25000 is due. With credits of 130000 instead, the balance is
    // -40000: 40000 is carried forward, the balance becomes 0, and the amount due, 0 less 5000, is
    // raised to 0.
    s.saldo = d - (saldoCredorAnterior + k);
    if (s.saldo < 0) {
        s.credorATransportar = -s.saldo;
        s.saldo = 0;
    }
    s.aRecolher = s.saldo - deducoes;
    // deductions beyond the balance are not a credit to carry: the credit stays what step one left
    if (s.aRecolher < 0)
        s.aRecolher = 0;
    return s;
}

// Gives the whole expense base and its ICMS to the first item that has the document's rate and a
// positive base; nothing is split among items. With a document rate of 18, a base of 100 and ICMS
// of 18, an item at 18% with base 500 and ICMS 90 becomes 600 and 108, and later items at 18% stay
// as they were. If no item fits, the items are left unchanged.
void DistribuirDespesas(std::vector<TItemComDespesas> &itens, double aliquotaDoDocumento, double baseDespesas, double icmsDespesas)
{
    if (!ValorPositivo(baseDespesas))
        return;
    for (TItemComDespesas &i : itens)
        if (ValoresIguais(i.aliquota, aliquotaDoDocumento) && ValorPositivo(i.base)) {
            i.base += baseDespesas;
            i.icms += icmsDespesas;
            return;
        }
}

// --- the run ---------------------------------------------------------------------------------

TGeracaoEFD::TGeracaoEFD(db::Connection &conexao, TOpcoesEFD opcoes, TAcompanhamentoEFD *acompanhamento)
    : conexao_(conexao), opcoes_(std::move(opcoes)), acompanhamento_(acompanhamento ? acompanhamento : &semAcompanhamento_),
      escritor_(BlocosDoArquivo(), RegistrosDo9900())
{
    // Shared by the whole program and atomic, so that runs started on different threads still take
    // different numbers. The first run works with tables named #EFD1, the next with #EFD2.
    static std::atomic<int> geracoes{0};
    // temporary tables belong to the connection; the number keeps two runs of one program apart
    tabela_ = QStringLiteral("#EFD%1").arg(++geracoes);
    // The first day of the period, not the last, decides which layout applies, here and in the
    // CampoExiste tests. It is copied into the function so that the writer can keep calling it
    // without reaching back into the options.
    const QDate inicio = opcoes_.DataIni;
    escritor_.DefinirContagemDeCampos([inicio](const QString &r) { return CamposDoRegistro(r, inicio); });
}

TGeracaoEFD::~TGeracaoEFD()
{
    // An exception leaving a destructor would end the program, so a failed drop is swallowed here.
    // After a complete run the list of created tables is already empty and this does nothing; it
    // matters when the run ended with an error, a cancel or a refusal.
    try {
        ApagarTabelaDeTrabalho();
    } catch (...) {
    }
}

// Opens a read-only statement and returns it positioned for a loop that tests eof() first. The
// caller owns the dataset. Values are bound before the opening, since the parameters must be
// complete when the statement runs.
std::unique_ptr<db::Dataset> TGeracaoEFD::Consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros) const
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&conexao_);
    d->setLockType(db::LockType::ReadOnly);
    d->setCommandTimeout(0);
    QString texto = sql;
    d->setSql(texto.replace(QStringLiteral("#EFD"), tabela_));
    // A value whose parameter the statement lacks is skipped, so that one list can serve several
    // statements. The production orders rely on this: their list carries Filial, which the
    // statements over produced and consumed goods do not mention.
    for (const auto &[nome, valor] : parametros)
        if (db::Param *p = d->findParam(nome))
            p->setValue(valor);
    d->open();
    return d;
}

// Returns the reason for refusing the run, or an empty text when it may go on; the first reason
// found wins. The branch and the dates are checked first because the queries that follow depend on
// them.
QString TGeracaoEFD::Verificar()
{
    const QStringList &recusa = RecusasDaGeracao();
    if (opcoes_.Filial.trimmed().isEmpty())
        return recusa[0];
    if (!opcoes_.DataIni.isValid() || !opcoes_.DataFim.isValid())
        return recusa[1];
    // Loaded before the blocks are checked, because block E's check refuses the run when
    // Apuracao() holds nothing. EscreverApuracao later reads this same result, so the assessment
    // that was checked is the one written.
    apuracao_ = ApuracaoICMSDoPeriodo(conexao_, opcoes_.Filial.trimmed(), opcoes_.DataIni, opcoes_.DataFim);
    // A block that does not exist in the period is not checked, so it cannot refuse the run. Block
    // G, for instance, has its check skipped for a period that starts before 2011.
    for (const BlocoEFD &b : BlocosEFD())
        if (b.verificar && (!b.existe || b.existe(*this)))
            if (QString r = b.verificar(*this); !r.isEmpty())
                return r;
    // the file is written after the whole run: its folder is checked before it starts
    const QFileInfo arquivo(opcoes_.Arquivo.trimmed());
    // A file name typed without a folder resolves to the current directory, and that directory is
    // the one tested. A path that names an existing folder is refused too, since nothing could be
    // saved under it.
    const QFileInfo pasta(arquivo.absolutePath());
    if (opcoes_.Arquivo.trimmed().isEmpty() || arquivo.isDir() || !pasta.isDir() || !pasta.isWritable())
        return recusa[5].arg(opcoes_.Arquivo.trimmed());
    return {};
}

// Reads a column of the branch's FILIAL row. The names were stored in upper case by Preparar, so
// the caller's spelling may use any case. The answer is empty for an unknown column, for a branch
// that was not found and before Preparar has run. The text is not trimmed.
QString TGeracaoEFD::Filial(const QString &coluna) const
{
    return filial_.value(coluna.toUpper()).toString();
}

void TGeracaoEFD::OcorrenciaNCM(const QString &numref)
{
    ocorrenciasNCM_ << QString::fromUtf8("NCM do produto %1 não está preenchido.").arg(numref);
}

void TGeracaoEFD::OcorrenciaCST(const QString &texto)
{
    ocorrenciasCST_ << texto;
}

void TGeracaoEFD::OcorrenciaDoArquivo(const QString &texto)
{
    ocorrenciasDoArquivo_ << texto;
}

// Joins the three groups, each under its own heading and only if it has lines, so a heading does
// not appear alone. The result is empty exactly when nothing was noted.
QStringList TGeracaoEFD::Ocorrencias() const
{
    QStringList l;
    if (!ocorrenciasNCM_.isEmpty())
        l << CabecalhoNCM() << ocorrenciasNCM_;
    if (!ocorrenciasCST_.isEmpty())
        l << CabecalhoCST() << ocorrenciasCST_;
    if (!ocorrenciasDoArquivo_.isEmpty())
        l << CabecalhoDoArquivo() << ocorrenciasDoArquivo_;
    return l;
}

void TGeracaoEFD::Salvar() const
{
    // saved under the name as typed
    escritor_.Gravar(opcoes_.Arquivo);
}

// Records in the entry documents of the CIAP that they were presented in the file of this period,
// using its first day as the mark. It runs after Salvar, so a file that was refused or could not
// be saved leaves no mark behind.
void TGeracaoEFD::CarimbarDocumentosDoCIAP()
{
    if (carimbosCIAP_.isEmpty())
        return;
    db::Dataset carimbo;
    carimbo.setConnection(&conexao_);
    carimbo.setSql(QString::fromUtf8("update DocEntradaCIAP set [DataApresentaçãoEFD] = :DataIni where ID = :IDDocEntrada"));
    // All the marks go in or none does. With a partial update, some documents would count as
    // presented and others not, though one file carried them together.
    conexao_.beginTransaction();
    try {
        for (qint64 id : std::as_const(carimbosCIAP_)) {
            carimbo.paramByName(QStringLiteral("DataIni")).setValue(Dia(opcoes_.DataIni));
            carimbo.paramByName(QStringLiteral("IDDocEntrada")).setValue(id);
            carimbo.execSQL();
        }
        conexao_.commit();
    } catch (...) {
        // The failure is passed on after the rollback, so the caller learns of it, although the
        // file is already on disk by then. The list is emptied only after a successful commit and
        // therefore still holds its documents here.
        conexao_.rollback();
        throw;
    }
    carimbosCIAP_.clear();
}

// Drops the work tables, newest first. A name leaves the list before its drop is tried: a drop
// that fails is not repeated, and the names still listed can be handled by a later call, at the
// latest the destructor's.
void TGeracaoEFD::ApagarTabelaDeTrabalho()
{
    // each table once, even when a drop fails
    while (!tabelasCriadas_.isEmpty())
        conexao_.execute(QStringLiteral("drop table ") + tabelasCriadas_.takeLast());
}

// The suffix tells this run's tables apart, and an empty one names the main table. The name is
// noted after the creation has succeeded, so that ApagarTabelaDeTrabalho does not try to drop a
// table that was not created.
void TGeracaoEFD::CriarTabela(const QString &sufixo, const QString &colunas)
{
    conexao_.execute(QStringLiteral("create table ") + tabela_ + sufixo + QStringLiteral(" (") + colunas + QStringLiteral(")"));
    tabelasCriadas_ << tabela_ + sufixo;
}

// Fills what the block writers read. The documents come first because PrepararDocumentos also
// drops tables left by an earlier preparation, so anything created before it would be lost. The
// branch's row can wait until the end, since the steps before it take the branch from the options.
void TGeracaoEFD::Preparar()
{
    PrepararDocumentos();
    CriarTabela(QStringLiteral("CIAP"), QString::fromUtf8("Numbem int, Movimento varchar(10), Tipo_Mov varchar(2), DataEntradaCIAP datetime, "
                                                          "[DataSaídaCIAP] datetime, NR_PARC int, ParcelasApuradas int, VL_TOTAL_ICMS numeric(15,2), "
                                                          "Produto int, ItemSequencial int, IDDocEntrada int, NumEmitente int, IndEmitente char(1), "
                                                          "CodDocFiscal varchar(2), Serdoc varchar(3), Numdoc int, [Emissão] datetime, "
                                                          "Chave_NFE_CTE varchar(44), VL_IMOB_ICMS_OP numeric(15,2), VL_IMOB_ICMS_ST numeric(15,2), "
                                                          "VL_IMOB_ICMS_FRT numeric(15,2), VL_IMOB_ICMS_DIF numeric(15,2), Qtde numeric(15,4), "
                                                          "[DataApresentaçãoEFD] datetime"));
    PreencherTabelaDoCIAP();
    // One column list for both stock tables, because PreencherEstoque fills either of them with
    // the same insert. A column added here has to be added to that insert as well.
    const QString estoque = QString::fromUtf8("DATA datetime, NUMREF int, TIPREF varchar(20), ESTOQUE numeric(15,3), POSSE char(1), NUMCAD int, "
                                              "Valortotal numeric(15,2), Filial varchar(3)");
    // the inventory is the stock on the day block H reports; block K's, the stock at the period's last
    if (opcoes_.Inventario) {
        CriarTabela(QStringLiteral("Inventario"), estoque);
        // the stock at the end of the inventory's own day, valued on that day
        const QDate dia = DataDoInventario(opcoes_.DataIni);
        // The first date is the exclusive limit of the movements and the second the date written
        // on the rows. For an inventory of 31 December, movements before 1 January count and the
        // rows are dated 31 December. The filter follows at once, so the total and lines of block
        // H see the reduced table.
        PreencherEstoque(QStringLiteral("Inventario"), dia.addDays(1), dia);
        FiltrarInventario();
    }
    if (opcoes_.BlocoK) {
        acompanhamento_->Fase(QString::fromUtf8("Gerando inventário bloco K..."));
        CriarTabela(QStringLiteral("K200"), estoque);
        PreencherEstoque(QStringLiteral("K200"), opcoes_.DataFim.addDays(1), opcoes_.DataFim);
    }
    auto f = Consulta(QString::fromUtf8("select * from FILIAL where FILIAL = :Filial"), {{QStringLiteral("Filial"), opcoes_.Filial.trimmed()}});
    // Emptied first, so that a second preparation keeps no values of another reading. If the
    // branch is not found the map stays empty and every column read through Filial is blank.
    filial_.clear();
    if (!f->isEmpty())
        for (int i = 0; i < f->fieldCount(); ++i)
            filial_.insert(f->field(i).fieldName().toUpper(), f->field(i).value());
}

// The work table: one row per document of the branch and period and per CFOP, CST and rate of
// its items (the document's own values when it has none), each amount of an item its quantity
// times its unit amount rounded to cents.
void TGeracaoEFD::PrepararDocumentos()
{
    acompanhamento_->Fase(QString::fromUtf8("Criando arquivo temporário..."));
    // A second call on the same run would otherwise create tables that already exist under the
    // same names.
    ApagarTabelaDeTrabalho();
    CriarTabela(QString(), QString::fromUtf8("Tabela varchar(10), Numint int, [Situação] varchar(10), Movimento varchar(10), Tipo varchar(40), "
                                             "Bloco varchar(40), ModFiscal varchar(2), EmitenteNFEntrada char(1), DataEmi datetime, DATMOV datetime, "
                                             "NUMDOC int, SERDOC varchar(3), CODFIS varchar(4), Origem varchar(1), CODICMS varchar(3), CSOSN varchar(4), "
                                             "AliqICMS numeric(15,4), BaseCalc numeric(15,2), ICM numeric(15,2), LF_BaseReduzida numeric(15,2), "
                                             "BASESTRIB numeric(15,2), ICMSSTRIB numeric(15,2), IPI numeric(15,2), ValorContabilBloco numeric(15,2), "
                                             "Numcad int, Filial varchar(3), FilialDestino varchar(3), Aplicacao varchar(1)"));
    // A separate table because the IPI groups differently: by its own CST and the CFOP, with no
    // regard to the ICMS code or rate. Spreading it over the main rows would tie each amount to an
    // ICMS group it does not depend on.
    CriarTabela(QStringLiteral("IPI"), QString::fromUtf8("Tabela varchar(10), Numint int, [Situação] varchar(10), Movimento varchar(10), "
                                                         "CST_IPI varchar(2), CODFIS varchar(4), BaseIPI numeric(15,2), IPI numeric(15,2), "
                                                         "ValorLcto numeric(15,2), Filial varchar(3)"));
    PreencherTabelaDeTrabalho(tabela_);
}

// Fills the main and IPI tables in two passes, payable documents and then receivable ones. In each
// pass two statements, documents and items, are read side by side in NUMINT order, so the items of
// a document are found by moving forward rather than by a query per document.
void TGeracaoEFD::PreencherTabelaDeTrabalho(const QString &tabela)
{
    struct Lado {
        const char *tabela, *itens, *pessoa, *data, *entrada, *icmsItem, *destino;
    };
    // What differs between the two sides, as SQL fragments put into shared statements. A payable
    // document is an entry unless TIPMOV is S, so a missing TIPMOV counts as an entry. A
    // receivable one is an entry only when TIPMOV is E; with TIPMOV missing the comparison is not
    // true and it counts as an exit.
    const Lado lados[] = {
        {"DOCPAG", "DOCPAGIT", "FORNECEDOR", "coalesce(d.DATENT, d.DATAEMI)", "coalesce(d.TIPMOV, 'E') <> 'S'", "ICMS", "null"},
        {"DOCREC", "DOCRECIT", "CLIENTE", "coalesce(d.DATSAI, d.DATAEMI)", "d.TIPMOV = 'E'", "ICM", "ld.FILIAL"},
    };
    // Prepared once and executed for each row. It does not go through Consulta, so it needs the
    // real table name passed in rather than the #EFD mark.
    db::Dataset insere;
    insere.setConnection(&conexao_);
    insere.setSql(QStringLiteral("insert into ") + tabela
                  + QString::fromUtf8(" (Tabela, Numint, [Situação], Movimento, Tipo, Bloco, ModFiscal, EmitenteNFEntrada, DataEmi, DATMOV, NUMDOC, "
                                      "SERDOC, CODFIS, Origem, CODICMS, CSOSN, AliqICMS, BaseCalc, ICM, LF_BaseReduzida, BASESTRIB, ICMSSTRIB, IPI, "
                                      "ValorContabilBloco, Numcad, Filial, FilialDestino, Aplicacao) values (:Tabela, :Numint, :Situacao, :Movimento, "
                                      ":Tipo, :Bloco, :ModFiscal, :Emitente, :DataEmi, :DATMOV, :NUMDOC, :SERDOC, :CODFIS, :Origem, :CODICMS, :CSOSN, "
                                      ":AliqICMS, :BaseCalc, :ICM, :Reducao, :BASESTRIB, :ICMSSTRIB, :IPI, :Valor, :Numcad, :Filial, :FilialDestino, "
                                      ":Aplicacao)"));
    db::Dataset insereIPI;
    insereIPI.setConnection(&conexao_);
    insereIPI.setSql(QStringLiteral("insert into ") + tabela + QStringLiteral("IPI")
                     + QString::fromUtf8(" (Tabela, Numint, [Situação], Movimento, CST_IPI, CODFIS, BaseIPI, IPI, ValorLcto, Filial) values "
                                         "(:Tabela, :Numint, :Situacao, :Movimento, :CST, :CODFIS, :Base, :IPI, :Valor, :Filial)"));
    const QVariant inicio = Dia(opcoes_.DataIni), fim = Dia(opcoes_.DataFim.addDays(1));
    const QString filial = opcoes_.Filial.trimmed();
    // what each CFOP's goods are for: consumption and assets decide a received transfer's ICMS
    QHash<QString, QString> aplicacoes;
    {
        auto a = Consulta(QStringLiteral("select CODFIS, APLICACAO from CODFIS where APLICACAO in ('C', 'A')"));
        for (; !a->eof(); a->next())
            aplicacoes.insert(T(*a, "CODFIS"), T(*a, "APLICACAO"));
    }
    for (const Lado &l : lados) {
        // The document's own branch decides and, when it has none, the branch of its place. The
        // date is the entry or exit date, falling back to the issue date. The order by NUMINT is a
        // condition of the side-by-side reading below, not a matter of presentation.
        QString cab = QString::fromUtf8(
            "select d.NUMINT, d.Tipo, d.SITPGTO, %DATA% as DATMOV, d.DATAEMI, d.NUMDOC, d.SERDOC, d.CODFIS, d.CST_ICMS, d.ORIGEM_ICMS, d.ALIQICMS, "
            "d.BASECALC, d.ICM, d.LF_BASEREDUZIDA, d.BASESTRIB, d.ICMSSTRIB, d.IPI, d.BASEIPI, d.VALORLCTO, d.%PESSOA% as NUMCAD, t.MODFISCAL, "
            "d.[EmissãoNotaFiscal] as EMISSAONF, "
            "case when %ENTRADA% then 'Entrada' else 'Saída' end as MOVIMENTO, nf.StatusInterno as STATUSNFE, %DESTINO% as FILIALDESTINO "
            "from %TABELA% d left join LOCAL lo on lo.LOCAL = d.LOCAL left join DOCUMENT t on t.CODDOC = d.CODDOC %LOCALDESTINO%"
            "left join LoteEnvioNFE nf on nf.ID_DadosNFE = coalesce(d.ID_DADOSNFE20, d.ID_DADOSNFE) "
            "where %DATA% >= :Inicio and %DATA% < :Fim and coalesce(d.FILIAL, lo.FILIAL) = :Filial order by d.NUMINT");
        // Repeats the date and branch conditions of the documents' statement, so that both
        // readings cover the same documents; a change to one must be made in the other. Components
        // are returned too, because they show that a document has items even though they make no
        // line.
        QString its = QString::fromUtf8(
            "select e.NUMINT, e.QTDE, e.VALOR, e.CODFIS, e.CODICMS, e.CSOSN, e.ALIQICMS, e.BASECALC, e.%ICMS% as ICMS, e.LF_BASEREDUZIDA, "
            "e.BASESTRIB, e.ICMSSTINC, e.IPI, r.ORIGEM, e.ID_ITEM, e.CST_IPI, r.CST_IPIEntrada, r.[CST_IPISaída] as CSTIPISAI, %CLIENTE%, "
            "coalesce(e.Componente, 'N') as COMPONENTE "
            "from %ITENS% e inner join %TABELA% d on d.NUMINT = e.NUMINT left join LOCAL lo on lo.LOCAL = d.LOCAL left join REF r on r.NUMREF = e.NUMREF %JUNTACLIENTE%"
            "where %DATA% >= :Inicio and %DATA% < :Fim and coalesce(d.FILIAL, lo.FILIAL) = :Filial "
            "order by e.NUMINT, e.ID_ITEM");
        // A mark includes both of its percent signs, so replacing %DESTINO% leaves %LOCALDESTINO%
        // alone, and %CLIENTE% leaves %JUNTACLIENTE%.
        for (QString *s : {&cab, &its}) {
            s->replace(QStringLiteral("%DATA%"), QString::fromUtf8(l.data));
            s->replace(QStringLiteral("%PESSOA%"), QString::fromUtf8(l.pessoa));
            s->replace(QStringLiteral("%ENTRADA%"), QString::fromUtf8(l.entrada));
            s->replace(QStringLiteral("%TABELA%"), QString::fromUtf8(l.tabela));
            s->replace(QStringLiteral("%ITENS%"), QString::fromUtf8(l.itens));
            s->replace(QStringLiteral("%ICMS%"), QString::fromUtf8(l.icmsItem));
            // a transfer names the branch of the place it goes to
            s->replace(QStringLiteral("%DESTINO%"), QString::fromUtf8(l.destino));
            // Just the receivable side has a customer and a destination place. The payable side
            // gets NULL columns of the same names, so the loop below reads both sides with the
            // same code.
            const bool rec = QByteArray(l.tabela) == "DOCREC";
            s->replace(QStringLiteral("%LOCALDESTINO%"), rec ? QStringLiteral("left join LOCAL ld on ld.LOCAL = d.DESTINO ") : QString());
            s->replace(QStringLiteral("%CLIENTE%"), rec ? QStringLiteral("cl.ContribuinteIPI, cl.CSTIPI as CSTIPICLIENTE")
                                                        : QStringLiteral("null as ContribuinteIPI, null as CSTIPICLIENTE"));
            s->replace(QStringLiteral("%JUNTACLIENTE%"), rec ? QStringLiteral("left join CLIENTE cl on cl.CLIENTE = d.CLIENTE ") : QString());
        }
        const std::vector<std::pair<QString, QVariant>> p = {{QStringLiteral("Inicio"), inicio}, {QStringLiteral("Fim"), fim}, {QStringLiteral("Filial"), filial}};
        auto docs = Consulta(cab, p);
        auto itens = Consulta(its, p);
        const QString nomeTabela = QString::fromUtf8(l.tabela);
        for (; !docs->eof(); docs->next()) {
            acompanhamento_->Item();
            const qint64 numint = docs->fieldByName(QStringLiteral("NUMINT")).asLargeInt();
            // the items of this document, grouped by CFOP, CST and rate in the order met
            std::vector<TLinhaAnalitica> grupos;
            // the IPI rows, by CST and CFOP
            struct TLinhaIPI {
                QString cst, cfop;
                qint64 base = 0, ipi = 0, valor = 0;
            };
            std::vector<TLinhaIPI> ipis;
            // Passes over items of documents numbered below the current one. Both readings only
            // move forward, so an item skipped here cannot be asked for again.
            while (!itens->eof() && itens->fieldByName(QStringLiteral("NUMINT")).asLargeInt() < numint)
                itens->next();
            // a document whose items are all components has items, none of them its own line
            bool temItens = false;
            for (; !itens->eof() && itens->fieldByName(QStringLiteral("NUMINT")).asLargeInt() == numint; itens->next()) {
                temItens = true;
                if (T(*itens, "COMPONENTE") == u"S")
                    continue;
                const double q = N(*itens, "QTDE");
                // An item without a CFOP takes the document's, and a product without an origin
                // counts as origin 0, so that neither part of the key is left empty just because
                // the item does not store it.
                const QString cfop = T(*itens, "CODFIS").isEmpty() ? T(*docs, "CODFIS") : T(*itens, "CODFIS");
                const QString cst = (T(*itens, "ORIGEM").isEmpty() ? QStringLiteral("0") : T(*itens, "ORIGEM").left(1)) + T(*itens, "CODICMS");
                // Rounded to the four decimals the table stores and compared with a tolerance
                // below. Two rates that would be stored alike must fall in one group, or the
                // document would get two rows with the same key.
                const double aliq = ArredondarCasas(N(*itens, "ALIQICMS"), 4);
                const QString csosn = T(*itens, "CSOSN");
                auto g = std::find_if(grupos.begin(), grupos.end(), [&](const TLinhaAnalitica &x) {
                    return x.cfop == cfop && x.cst == cst && x.csosn == csosn && ValoresIguais(x.aliquota, aliq);
                });
                if (g == grupos.end()) {
                    TLinhaAnalitica novo;
                    novo.cst = cst;
                    novo.cfop = cfop;
                    novo.csosn = csosn;
                    novo.aliquota = aliq;
                    grupos.push_back(novo);
                    // Adding to a vector may move its contents, which makes the earlier iterator
                    // unusable, so the position is taken again. The groups keep the order in which
                    // the items brought them up.
                    g = grupos.end() - 1;
                    g->reducao = 0;
                }
                // The item's values are per unit, so each is multiplied by the quantity and
                // rounded before it is added. With quantity 3, price 10.333 and unit IPI 0.50, the
                // goods are 3100 cents and the IPI 150, and the operation grows by 3250.
                const qint64 ipi = EmCentavos(q * N(*itens, "IPI"));
                g->opr += EmCentavos(q * N(*itens, "VALOR")) + ipi;
                g->base += EmCentavos(q * N(*itens, "BASECALC"));
                g->icms += EmCentavos(q * N(*itens, "ICMS"));
                g->reducao += EmCentavos(q * N(*itens, "LF_BASEREDUZIDA"));
                g->baseST += EmCentavos(q * N(*itens, "BASESTRIB"));
                g->icmsST += EmCentavos(q * N(*itens, "ICMSSTINC"));
                g->ipi += ipi;
                // What the item, its product and the customer say about the IPI code. TN is used
                // instead of T so that a value that was not stored stays different from a stored
                // blank when CSTDoIPI chooses.
                TDadosDoCST dados;
                dados.pagar = nomeTabela == u"DOCPAG";
                dados.ipi = double(ipi) / 100.0;
                dados.cstIpi = TN(*itens, "CST_IPI");
                dados.produtoCstIpiEntrada = TN(*itens, "CST_IPIEntrada");
                dados.produtoCstIpiSaida = TN(*itens, "CSTIPISAI");
                dados.clienteContribuinteIpi = TN(*itens, "ContribuinteIPI");
                dados.clienteCstIpi = TN(*itens, "CSTIPICLIENTE");
                const QString cstIpi = CSTDoIPI(dados);
                auto li = std::find_if(ipis.begin(), ipis.end(), [&](const TLinhaIPI &x) { return x.cst == cstIpi && x.cfop == cfop; });
                if (li == ipis.end())
                    li = ipis.insert(ipis.end(), TLinhaIPI{cstIpi, cfop});
                const qint64 valorItem = EmCentavos(q * N(*itens, "VALOR"));
                // The base counts just the items that bear IPI, while the value counts them
                // whether they do or not. Two items of one CST and CFOP, 100.00 with IPI 5.00 and
                // 40.00 without, give a base of 10000, IPI of 500 and a value of 14500 cents.
                li->base += ipi > 0 ? valorItem : 0;
                li->ipi += ipi;
                li->valor += valorItem + ipi;
            }
            const bool entrada = T(*docs, "MOVIMENTO") == u"Entrada";
            // a denied NF-e was never a valid operation: like a cancelled one, its tax counts nowhere
            const QString situacao = T(*docs, "SITPGTO") == u"C"                                                          ? QStringLiteral("Cancelado")
                                     : Em(T(*docs, "MODFISCAL"), {"55", "65"}) && T(*docs, "STATUSNFE") == u"7" ? QStringLiteral("Denegado")
                                                                                                                  : QStringLiteral("Ativo");
            QString bloco = nomeTabela;
            // No group means the document has no items or that they are all components. In the
            // first case the Bloco text ends in "Sem Itens", which later makes EscreverItens
            // invent an item. In the second the table's name stays, so the notes get no invented
            // item and their C190 still has amounts.
            if (grupos.empty()) {
                if (!temItens)
                    bloco = entrada ? QStringLiteral("Entrada Sem Itens") : QString::fromUtf8("Saída Sem Itens");
                // The document's own values stand in for the missing items and are totals already,
                // so nothing is multiplied by a quantity. VALORLCTO is taken as the value of the
                // operation as it is, with no IPI added to it.
                TLinhaAnalitica g;
                g.cfop = T(*docs, "CODFIS");
                g.cst = (T(*docs, "ORIGEM_ICMS").isEmpty() ? QStringLiteral("0") : T(*docs, "ORIGEM_ICMS").left(1)) + T(*docs, "CST_ICMS");
                g.aliquota = N(*docs, "ALIQICMS");
                g.opr = EmCentavos(N(*docs, "VALORLCTO"));
                g.base = EmCentavos(N(*docs, "BASECALC"));
                g.icms = EmCentavos(N(*docs, "ICM"));
                g.reducao = EmCentavos(N(*docs, "LF_BASEREDUZIDA"));
                g.baseST = EmCentavos(N(*docs, "BASESTRIB"));
                g.icmsST = EmCentavos(N(*docs, "ICMSSTRIB"));
                g.ipi = EmCentavos(N(*docs, "IPI"));
                grupos.push_back(g);
            }
            for (const TLinhaAnalitica &g : grupos) {
                // The statement is reused, so each parameter is set for every row, with NULL where
                // there is no value. Leaving one out would carry over the value of the row before.
                const auto definir = [&](const char *nome, const QVariant &v) { insere.paramByName(QString::fromUtf8(nome)).setValue(v); };
                definir("Tabela", nomeTabela);
                definir("Numint", numint);
                definir("Situacao", situacao);
                definir("Movimento", T(*docs, "MOVIMENTO"));
                definir("Tipo", T(*docs, "Tipo"));
                definir("Bloco", bloco);
                definir("ModFiscal", T(*docs, "MODFISCAL"));
                // an entry note is the supplier's and a sale the branch's own, unless the document
                // says who issued its note
                const QString emissao = T(*docs, "EMISSAONF");
                definir("Emitente", Em(emissao, {"P", "T"}) ? emissao : nomeTabela == u"DOCPAG" ? QStringLiteral("T") : QStringLiteral("P"));
                definir("DataEmi", V(*docs, "DATAEMI"));
                definir("DATMOV", V(*docs, "DATMOV"));
                definir("NUMDOC", V(*docs, "NUMDOC"));
                definir("SERDOC", V(*docs, "SERDOC"));
                definir("CODFIS", g.cfop);
                definir("Origem", g.cst.left(1));
                definir("CODICMS", g.cst.mid(1));
                definir("CSOSN", g.csosn.isEmpty() ? QVariant() : QVariant(g.csosn));
                definir("AliqICMS", g.aliquota);
                definir("BaseCalc", double(g.base) / 100.0);
                definir("ICM", double(g.icms) / 100.0);
                definir("Reducao", double(g.reducao) / 100.0);
                definir("BASESTRIB", double(g.baseST) / 100.0);
                definir("ICMSSTRIB", double(g.icmsST) / 100.0);
                definir("IPI", double(g.ipi) / 100.0);
                definir("Valor", double(g.opr) / 100.0);
                definir("Numcad", V(*docs, "NUMCAD"));
                definir("Filial", filial);
                definir("FilialDestino", T(*docs, "FILIALDESTINO").isEmpty() ? QVariant() : QVariant(T(*docs, "FILIALDESTINO")));
                // Holds C or A for a CFOP of consumption or assets and NULL for any other. The
                // note writers test it to clear the ICMS of a received transfer.
                definir("Aplicacao", aplicacoes.contains(g.cfop) ? QVariant(aplicacoes.value(g.cfop)) : QVariant());
                insere.execSQL();
            }
            // When no item gave an IPI row but the document states IPI, the document's totals make
            // one, with code 00 on the payable side and 50 on the receivable side. Without it that
            // IPI would be missing from the IPI table.
            if (ipis.empty() && ValorPositivo(N(*docs, "IPI")))
                ipis.push_back({nomeTabela == u"DOCPAG" ? QStringLiteral("00") : QStringLiteral("50"), T(*docs, "CODFIS"), EmCentavos(N(*docs, "BASEIPI")),
                                EmCentavos(N(*docs, "IPI")), EmCentavos(N(*docs, "VALORLCTO"))});
            for (const TLinhaIPI &li : ipis) {
                const auto definir = [&](const char *nome, const QVariant &v) { insereIPI.paramByName(QString::fromUtf8(nome)).setValue(v); };
                definir("Tabela", nomeTabela);
                definir("Numint", numint);
                definir("Situacao", situacao);
                definir("Movimento", T(*docs, "MOVIMENTO"));
                definir("CST", li.cst.isEmpty() ? QVariant() : QVariant(li.cst));
                definir("CODFIS", li.cfop);
                definir("Base", double(li.base) / 100.0);
                definir("IPI", double(li.ipi) / 100.0);
                definir("Valor", double(li.valor) / 100.0);
                definir("Filial", filial);
                insereIPI.execSQL();
            }
        }
    }
}

QString BensDoCIAPNoPeriodo()
{
    // the branch's places read once, not looked up again for every asset
    return QString::fromUtf8("inner join BENS b on b.NUMBEM = e.Bem where b.LOCAL in (select lo.LOCAL from LOCAL lo where lo.FILIAL = :Filial) "
                             "and b.Tipo_CIAP in ('B', 'C') and b.DataEntradaCIAP < :Fim "
                             "and (b.[DataSaídaCIAP] is null or b.[DataSaídaCIAP] >= :Inicio)");
}

// The CIAP rows of the period, one per entry document item of each asset of the branch that was
// in the CIAP during it: "Saldo" (SI) for an asset that entered before the period, "Entrada"
// (IM, a component IA) for one that entered in it; an asset that left in the period has its
// values again as a "Saída" of its exit reason (OT when none), with the exit documents of a
// sale or transfer (AT); one whose last parcel the period counted, a "Baixa" (BA).
void TGeracaoEFD::PreencherTabelaDoCIAP()
{
    // Begins with the table's suffix because it is appended to tabela_ in the insert. The four
    // selections below have to return their columns in exactly this order.
    const QString colunas = QString::fromUtf8(
        "CIAP (Numbem, Movimento, Tipo_Mov, DataEntradaCIAP, [DataSaídaCIAP], NR_PARC, ParcelasApuradas, VL_TOTAL_ICMS, Produto, ItemSequencial, "
        "IDDocEntrada, NumEmitente, IndEmitente, CodDocFiscal, Serdoc, Numdoc, [Emissão], Chave_NFE_CTE, VL_IMOB_ICMS_OP, VL_IMOB_ICMS_ST, "
        "VL_IMOB_ICMS_FRT, VL_IMOB_ICMS_DIF, Qtde, [DataApresentaçãoEFD]) ");
    const QString bens = QLatin1Char(' ') + BensDoCIAPNoPeriodo();
    // Each part is turned to zero when missing, because in SQL a single NULL in the sum would make
    // the whole total NULL.
    const QString total = QStringLiteral("coalesce(e.ICMS_OP, 0) + coalesce(e.ICMS_ST, 0) + coalesce(e.ICMS_FRT, 0) + coalesce(e.ICMS_DIF, 0)");
    const QString valores = QString::fromUtf8("b.DataEntradaCIAP, b.[DataSaídaCIAP], b.NR_PARC, b.ParcelasApuradas, ") + total
                            + QString::fromUtf8(", e.Produto, e.ItemSequencial, e.ID, ");
    const QString documento = QString::fromUtf8("e.NumEmitente, e.IndEmitente, e.CodDocFiscal, e.Serdoc, e.Numdoc, e.[Emissão], e.Chave_NFE_CTE, ");
    // Seven NULLs in the place of the seven columns in documento, so that exits and write-offs,
    // which do not repeat the entry document, still match the column list.
    const QString semDocumento = QStringLiteral("null, null, null, null, null, null, null, ");
    const QString icms = QString::fromUtf8("e.ICMS_OP, e.ICMS_ST, e.ICMS_FRT, e.ICMS_DIF, e.qtde, e.[DataApresentaçãoEFD]");
    // The selections are independent, so one asset can give rows in several. An asset that entered
    // and left in the same month has an entry and an exit; one whose last parcel fell in the month
    // has its balance and its write-off. The rows with sale or transfer documents carry a total of
    // zero, since the exit row already holds the asset's value.
    const QStringList selecoes = {
        // what the asset holds: its balance or its entry
        QString::fromUtf8("select e.Bem, case when b.DataEntradaCIAP < :Inicio then 'Saldo' else 'Entrada' end, "
                          "case when b.DataEntradaCIAP < :Inicio then 'SI' when b.Tipo_CIAP = 'C' then 'IA' else 'IM' end, ")
            + valores + documento + icms + QStringLiteral(" from DocEntradaCIAP e") + bens,
        // its exit in the period
        QString::fromUtf8("select e.Bem, 'Saída', case when b.[MotivoSaídaCIAP] in ('AT', 'PE', 'OT') then b.[MotivoSaídaCIAP] else 'OT' end, ")
            + valores + semDocumento + icms + QStringLiteral(" from DocEntradaCIAP e") + bens + QString::fromUtf8(" and b.[DataSaídaCIAP] < :Fim"),
        // the documents of a sale or transfer
        QString::fromUtf8("select s.Bem, 'Saída', 'AT', b.DataEntradaCIAP, b.[DataSaídaCIAP], b.NR_PARC, b.ParcelasApuradas, 0, s.Produto, "
                          "s.ItemSequencial, null, s.NumEmitente, s.IndEmitente, s.CodDocFiscal, s.Serdoc, s.Numdoc, s.[Emissão], s.Chave_NFE_CTE, "
                          "null, null, null, null, null, null from [DocSaídaCIAP] s inner join BENS b on b.NUMBEM = s.Bem "
                          "inner join LOCAL lo on lo.LOCAL = b.LOCAL where lo.FILIAL = :Filial and b.Tipo_CIAP in ('B', 'C') "
                          "and b.[MotivoSaídaCIAP] = 'AT' and b.[DataSaídaCIAP] >= :Inicio and b.[DataSaídaCIAP] < :Fim"),
        // the last parcel, counted in this period
        QString::fromUtf8("select e.Bem, 'Baixa', 'BA', ") + valores + semDocumento + icms + QStringLiteral(" from DocEntradaCIAP e") + bens
            + QString::fromUtf8(" and b.NR_PARC > 0 and b.ParcelasApuradas >= b.NR_PARC and b.[DataÚltimaApuração] >= :Inicio "
                                "and b.[DataÚltimaApuração] < :Fim"),
    };
    for (const QString &selecao : selecoes) {
        db::Dataset insere;
        insere.setConnection(&conexao_);
        insere.setSql(QStringLiteral("insert into ") + tabela_ + colunas + selecao);
        insere.paramByName(QStringLiteral("Filial")).setValue(opcoes_.Filial.trimmed());
        insere.paramByName(QStringLiteral("Inicio")).setValue(Dia(opcoes_.DataIni));
        insere.paramByName(QStringLiteral("Fim")).setValue(Dia(opcoes_.DataFim.addDays(1)));
        insere.execSQL();
    }
}

// The stock of the branch before `dia`, at its average cost on that day, dated `data`, by whose
// hands it is in: its own places ("1"), its goods at another company's place it answers for ("2",
// that company the holder) and others' goods at its places ("3", the company responsible). A
// negative balance is left out and listed.
void TGeracaoEFD::PreencherEstoque(const QString &sufixo, const QDate &dia, const QDate &data)
{
    const QString filial = opcoes_.Filial.trimmed();
    // The movements are summed first, by product, holder and kind of possession, and the cost
    // function is applied to the resulting balances, not to single movements. A place tied to
    // another company is selected by the branch that answers for it, the others by their own
    // branch, so a place is matched by just one of the two conditions.
    auto estoque = Consulta(QString::fromUtf8(
                                "select y.Numref, y.TipRef, y.Posse, y.Numcad, y.Estoque, "
                                "dbo.FBuscarCustoMedioInicialNaFilial(:Filial, y.Numref, :Dia, null, null, null) as Custo from ("
                                "select x.Numref, x.TipRef, x.Posse, x.Numcad, sum(x.Qtde) as Estoque from ("
                                "select m.Produto as Numref, r.TipRef, m.Qtde, "
                                "case when lo.NUMCAD is not null then '2' when lo.Terceiro = 'S' then '3' else '1' end as Posse, "
                                "case when lo.NUMCAD is not null then lo.NUMCAD when lo.Terceiro = 'S' then lo.ResponsavelTerceiros end as Numcad "
                                "from MovEstoque m inner join LOCAL lo on lo.LOCAL = m.Local inner join REF r on r.Numref = m.Produto "
                                "where m.Data < :Dia and ((lo.NUMCAD is null and lo.FILIAL = :Filial) "
                                "or (lo.NUMCAD is not null and lo.FilialResponsavel = :Filial))) x "
                                "group by x.Numref, x.TipRef, x.Posse, x.Numcad having sum(x.Qtde) <> 0) y "
                                "order by y.Posse, y.Numref, y.Numcad"),
                            {{QStringLiteral("Filial"), filial}, {QStringLiteral("Dia"), Dia(dia)}});
    db::Dataset insere;
    insere.setConnection(&conexao_);
    insere.setSql(QStringLiteral("insert into ") + tabela_ + sufixo
                  + QStringLiteral(" (DATA, NUMREF, TIPREF, ESTOQUE, POSSE, NUMCAD, Valortotal, Filial) "
                                   "values (:Data, :Numref, :Tipref, :Estoque, :Posse, :Numcad, :Valor, :Filial)"));
    for (; !estoque->eof(); estoque->next()) {
        // the quantity as the file writes it: what a sum of fractions leaves over is no stock
        const double quantidade = ArredondarCasas(N(*estoque, "Estoque"), 3);
        if (ValorNulo(quantidade))
            continue;
        if (quantidade < 0) {
            OcorrenciaDoArquivo(QString::fromUtf8("O produto %1 tem estoque negativo (%2) em %3 e fica fora do %4.")
                                    .arg(T(*estoque, "Numref"), Numero(quantidade, 3), data.toString(QStringLiteral("dd/MM/yyyy")),
                                         sufixo == u"K200" ? QStringLiteral("K200") : QString::fromUtf8("inventário")));
            continue;
        }
        const auto definir = [&insere](const char *nome, const QVariant &v) { insere.paramByName(QString::fromUtf8(nome)).setValue(v); };
        definir("Data", Dia(data));
        definir("Numref", estoque->fieldByName(QStringLiteral("Numref")).value());
        definir("Tipref", estoque->fieldByName(QStringLiteral("TipRef")).value());
        definir("Estoque", quantidade);
        definir("Posse", T(*estoque, "Posse"));
        definir("Numcad", estoque->fieldByName(QStringLiteral("Numcad")).value());
        // each product's value in cents, so the total is the sum of the lines
        definir("Valor", ArredondarCasas(quantidade * N(*estoque, "Custo"), 2));
        definir("Filial", filial);
        insere.execSQL();
    }
}

// The inventory keeps the groups and products the options name; the words typed reach the
// statement as parameters.
void TGeracaoEFD::FiltrarInventario()
{
    // The two option boxes become lines of one filter, each opening with the name of the field it
    // applies to. With both boxes empty the inventory keeps every product.
    QStringList linhas;
    if (!opcoes_.FiltroPorGrupos.trimmed().isEmpty())
        linhas << QStringLiteral("tipref: ") + opcoes_.FiltroPorGrupos.trimmed();
    if (!opcoes_.FiltroPorProdutos.trimmed().isEmpty())
        linhas << QStringLiteral("numref: ") + opcoes_.FiltroPorProdutos.trimmed();
    if (linhas.isEmpty())
        return;
    // Describes the fields the filter may mention: the product's group text and its number. The
    // names in Nome must match the prefixes put on the lines above.
    std::vector<TInfoCampoFiltro> campos(2);
    campos[0].Nome = QStringLiteral("tipref");
    campos[0].NomeCompleto = QStringLiteral("TIPREF");
    campos[0].TipoDado = db::FieldType::String;
    campos[0].Tamanho = 21;
    campos[1].Nome = QStringLiteral("numref");
    campos[1].NomeCompleto = QStringLiteral("NUMREF");
    campos[1].TipoDado = db::FieldType::Integer;
    const QString condicao = MontarFiltroSQL(linhas.join(u'\n'), campos);
    // A filter that comes to no condition leaves the inventory whole, instead of sending a delete
    // with an empty "where".
    if (condicao.trimmed().isEmpty())
        return;
    const TCondicaoParametrizada p = ParametrizarCondicao(condicao, QStringLiteral("FiltroDoInventario"));
    const QString tabela = tabela_ + QStringLiteral("Inventario");
    db::Dataset exclusao;
    exclusao.setConnection(&conexao_);
    // Deletes by product number, so the rows of one product, its own stock and what is held
    // elsewhere, stay or go together. If no product meets the condition the inventory ends up
    // empty. Both texts are put in by one arg call, so a percent sign and digit inside the
    // condition is not taken for another place to fill.
    exclusao.setSql(QStringLiteral("delete from %1 where NUMREF not in (select NUMREF from %1 where %2)").arg(tabela, p.texto));
    PassarValoresDoFiltro(exclusao, p);
    exclusao.execSQL();
}

// Composes the file in memory, one block after another. For each block the order is fixed: test
// whether it exists, prepare it, open it with its data flag, write it and close it.
void TGeracaoEFD::Montar()
{
    acompanhamento_->Fase(FasesDaGeracao()[0]);
    // blocks B to 1 first, naming what block 0 then describes
    for (const BlocoEFD &b : BlocosEFD()) {
        // A block that does not exist in the period is left out completely. That differs from a
        // block without data, which is still opened and closed.
        if (b.existe && !b.existe(*this))
            continue;
        if (b.preparar)
            b.preparar(*this);
        // The preparation comes before this line so that it can influence the answer of temDados.
        // The writer function is called even when there is no data, so the block writers must cope
        // with that themselves, as EscreverInventario does by returning early.
        escritor_.AbrirBloco(b.bloco, b.temDados && b.temDados(*this));
        if (b.escrever)
            b.escrever(*this);
        escritor_.FecharBloco(b.bloco);
    }
    EscreverBloco0();
    acompanhamento_->Fase(FasesDaGeracao()[12]);
    const QDate inicio = opcoes_.DataIni;
    // Tells block 9 which record codes belong to the period. The conditions for B and K repeat
    // those in BlocosEFD, so a change of date must be made in both places, or block 9 would
    // disagree with the blocks written.
    escritor_.Bloco9([inicio](const QString &r) {
        if (r.startsWith(u'B'))
            return inicio >= QDate(2019, 1, 1);
        if (r.startsWith(u'K'))
            return TemBlocoK(inicio);
        return true;
    });
}

// --- block 0 ---------------------------------------------------------------------------------

void TGeracaoEFD::EscreverBloco0()
{
    // Block 0 is not in BlocosEFD and does not use AbrirBloco: record 0000 has to stand before the
    // block's opening record 0001, so both are written by hand. It reads what the other blocks
    // left in coletor_ and must therefore run after them.
    TEscritorSped &w = escritor_;
    const QDate inicio = opcoes_.DataIni;
    auto emp = Consulta(QStringLiteral("select top 1 * from PEMPRESA"));
    // Short forms for this method: f reads the branch, e the company, empty when the company has
    // no row, and ou takes the first text unless it is empty. Address, state and e-mail use them
    // so that a branch's blanks are filled from the company.
    const auto f = [this](const char *c) { return Filial(QString::fromUtf8(c)).trimmed(); };
    const auto e = [&emp](const char *c) { return emp->isEmpty() ? QString() : T(*emp, c); };
    const auto ou = [](const QString &a, const QString &b) { return a.isEmpty() ? b : a; };
    const QString estado = ou(f("ESTADO"), e("ESTADO"));
    QString ibge;
    {
        // The city is matched by its name and state. A name spelled differently from the
        // municipality table finds nothing, and the code is then left blank.
        auto m = Consulta(QString::fromUtf8("select [CódigoIBGE] from [Municípios] where Cidade = :Cidade and UF = :UF"),
                          {{QStringLiteral("Cidade"), f("CIDADE")}, {QStringLiteral("UF"), f("ESTADO")}});
        if (!m->isEmpty())
            ibge = m->field(0).asString();
    }
    // The branch shares the company's first eight digits and adds its own establishment number. An
    // eight-digit root followed by 000290 gives the 14 digits of the branch's CNPJ.
    const QString cnpj = e("CGC").left(8) + f("ESTAB");
    if (!VersaoDoLeiauteConhecida(inicio))
        OcorrenciaDoArquivo(QString::fromUtf8("A versão do leiaute para o período iniciado em %1 não está na tabela; o arquivo leva a versão %2.")
                                .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), VersaoDoLeiaute(inicio)));
    w.Registro(QStringLiteral("0000"), {VersaoDoLeiaute(inicio), opcoes_.Finalidade.left(1), sped::Data(inicio), sped::Data(opcoes_.DataFim),
                                        f("DESCFIL"), cnpj, QString(), estado, f("INCEST"), ibge, f("InscriçãoMunicipal"), f("Suframa"),
                                        f("PerfilEFD"), f("AtividadeEFD")});
    w.Registro(QStringLiteral("0001"), {QStringLiteral("0")});
    const QString clas = Filial(QStringLiteral("CLAS_ESTAB_IND"));
    if (!clas.trimmed().isEmpty() && inicio >= QDate(2020, 1, 1))
        w.Registro(QStringLiteral("0002"), {clas});
    w.Registro(QStringLiteral("0005"), {f("Fantasia"), ou(f("CEP"), e("CEP")), ou(f("ENDERECO"), e("ENDERECO")), f("NUMERO"), f("COMPLEMENT"),
                                        f("BAIRRO"), f("TELEFONE"), f("FAX"), ou(f("Email"), e("EMAIL"))});
    if (Filial(QStringLiteral("SubstitutoTributario")) == u"S") {
        auto st = Consulta(QString::fromUtf8("select Estado, [InscriçãoEstadual] from Estados where [InscriçãoEstadual] is not null order by Estado"));
        for (; !st->eof(); st->next())
            w.Registro(QStringLiteral("0015"), {st->field(0).asString().trimmed(), st->field(1).asString().trimmed()});
    }
    {
        bool ok = false;
        // A text that is not a number searches for code 0. When no person is found, the thirteen
        // blanks prepared below still give record 0100 its full number of fields.
        const int contador = opcoes_.Contabilista.trimmed().toInt(&ok);
        auto c = Consulta(QString::fromUtf8("select c.*, m.[CódigoIBGE] as IBGE from CADASTRO c left join [Municípios] m on m.Cidade = c.CIDADE and m.UF = c.ESTADO "
                                            "where c.NUMCAD = :Contador"),
                          {{QStringLiteral("Contador"), ok ? contador : 0}});
        QStringList campos(13);
        if (!c->isEmpty()) {
            // The length decides the field: 14 digits are a CNPJ and go to its field, anything
            // shorter goes to the CPF's, and the other field stays blank.
            const QString doc = T(*c, "CGCCPF");
            campos = {T(*c, "NOMECAD"), doc.size() < 14 ? doc : QString(), opcoes_.CRC, doc.size() == 14 ? doc : QString(), T(*c, "CEP"),
                      T(*c, "ENDERECO"), T(*c, "NUMERO"), T(*c, "COMPLEMENTO"), T(*c, "BAIRRO"), T(*c, "TELEFONE"), T(*c, "FAX"),
                      T(*c, "EMAIL"), T(*c, "IBGE")};
        }
        w.Registro(QStringLiteral("0100"), campos);
    }
    // the participants the other blocks named, each once, in code order
    std::vector<std::pair<QString, bool>> participantes(coletor_.Participantes.begin(), coletor_.Participantes.end());
    std::sort(participantes.begin(), participantes.end(), [](const auto &a, const auto &b) {
        bool na = false, nb = false;
        const qint64 x = a.first.toLongLong(&na), y = b.first.toLongLong(&nb);
        return na && nb ? x < y : a.first < b.first;
    });
    // The flag stored with the code says which register it belongs to: true for a branch, as the
    // destination of a transfer is, false for the general register. A code that is not found gives
    // an occurrence and no 0150 record, and the run goes on.
    for (const auto &[codigo, filial] : participantes) {
        acompanhamento_->Item();
        if (filial) {
            auto r = Consulta(QString::fromUtf8("select f.*, m.[CódigoIBGE] as IBGE from FILIAL f left join [Municípios] m on m.Cidade = f.CIDADE and m.UF = f.ESTADO "
                                                "where f.FILIAL = :Codigo"),
                              {{QStringLiteral("Codigo"), codigo}});
            if (r->isEmpty()) {
                OcorrenciaDoArquivo(QString::fromUtf8("O participante %1 não foi encontrado entre as filiais.").arg(codigo));
                continue;
            }
            // a branch without its own establishment number is the company's registration as it stands
            const QString estab = T(*r, "ESTAB");
            // With a company number of 14 digits and an ESTAB of 000290, the result is the first
            // eight digits followed by 000290. The length then decides the field: 14 goes to the
            // CNPJ, 11 to the CPF, and any other length leaves both blank. The state registration
            // is written just beside a CNPJ.
            const QString numero = estab.isEmpty() ? e("CGC") : e("CGC").left(8) + estab;
            w.Registro(QStringLiteral("0150"), {codigo, T(*r, "DESCFIL"), QStringLiteral("1058"), numero.size() == 14 ? numero : QString(),
                                                numero.size() == 11 ? numero : QString(), numero.size() == 14 ? T(*r, "INCEST") : QString(),
                                                T(*r, "IBGE"), T(*r, "Suframa"), T(*r, "ENDERECO"), T(*r, "NUMERO"), T(*r, "COMPLEMENT"),
                                                T(*r, "BAIRRO")});
            continue;
        }
        auto r = Consulta(QString::fromUtf8("select c.*, m.[CódigoIBGE] as IBGE, p.[Código] as PAISCOD from CADASTRO c "
                                            "left join Municípios m on m.Cidade = c.CIDADE and m.UF = c.ESTADO left join País p on p.Nome = c.PAIS "
                                            "where c.NUMCAD = :Codigo"),
                          {{QStringLiteral("Codigo"), codigo.toLongLong()}});
        if (r->isEmpty()) {
            OcorrenciaDoArquivo(QString::fromUtf8("O participante %1 não foi encontrado no cadastro.").arg(codigo));
            continue;
        }
        const QString doc = T(*r, "CGCCPF");
        if (T(*r, "NOMECAD").isEmpty())
            OcorrenciaDoArquivo(QString::fromUtf8("O participante %1 não tem nome.").arg(codigo));
        w.Registro(QStringLiteral("0150"), {codigo, T(*r, "NOMECAD"), T(*r, "PAISCOD"), doc.size() == 14 ? doc : QString(),
                                            doc.size() == 11 ? doc : QString(), doc.size() == 14 ? T(*r, "INSCEST") : QString(), T(*r, "IBGE"),
                                            T(*r, "Suframa"), T(*r, "ENDERECO"), T(*r, "NUMERO"), T(*r, "COMPLEMENTO"), T(*r, "BAIRRO")});
    }
    // the items first, since their units join the units named by the lines
    QStringList itens(coletor_.Itens.begin(), coletor_.Itens.end());
    std::sort(itens.begin(), itens.end(), [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    // The item lines are held back because the unit records 0190 come before 0200 in the file,
    // while part of the units becomes known only as the products are read here.
    std::vector<QStringList> linhas0200;
    for (const QString &numref : itens) {
        acompanhamento_->Item();
        auto r = Consulta(QString::fromUtf8("select r.*, dbo.TrocaCaracter(r.[ItemListaServiço], '.', '') as CODIGODESERVICOEFD from REF r where r.NUMREF = :Numref"),
                          {{QStringLiteral("Numref"), numref.toLongLong()}});
        if (r->isEmpty()) {
            OcorrenciaDoArquivo(QString::fromUtf8("O item %1 não foi encontrado entre os produtos.").arg(numref));
            continue;
        }
        // A missing NCM is reported just for a branch whose AtividadeEFD is 0. The item is written
        // all the same, with the field blank.
        if (f("AtividadeEFD") == u"0" && T(*r, "Codipi").isEmpty())
            OcorrenciaNCM(numref);
        if (!T(*r, "Unidade").isEmpty())
            coletor_.Unidades.insert(T(*r, "Unidade"));
        QStringList c = {numref, T(*r, "Ident"), T(*r, "CódigoGTIN"), QString(), T(*r, "Unidade"), T(*r, "TipoItemEFD"), T(*r, "Codipi"),
                         T(*r, "CódigoEXTIPI"), T(*r, "GêneroItemEFD"), T(*r, "CODIGODESERVICOEFD"), NV(*r, "ICMS")};
        // Field numbers count the record's own code as the first. The code and the eleven values
        // above fill fields 1 to 12, so CEST is the thirteenth and is added only if the period's
        // layout has it.
        if (CampoExiste(QStringLiteral("0200"), 13, inicio))
            c << T(*r, "CEST");
        linhas0200.push_back(c);
    }
    // Copied after the items' loop, so that it holds both the units named by the document lines
    // and those of the products themselves.
    QStringList unidades(coletor_.Unidades.begin(), coletor_.Unidades.end());
    std::sort(unidades.begin(), unidades.end());
    for (const QString &u : unidades) {
        auto r = Consulta(QStringLiteral("select CODIGO, DESCRICAO from UNIDADE where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), u}});
        if (r->isEmpty()) {
            OcorrenciaDoArquivo(QString::fromUtf8("A unidade %1 não foi encontrada.").arg(u));
            continue;
        }
        w.Registro(QStringLiteral("0190"), {u, T(*r, "DESCRICAO")});
    }
    for (const QStringList &c : linhas0200)
        w.Registro(QStringLiteral("0200"), c);
    // Called between the items and the natures of operation, because the place of the call is the
    // place of its records in the file.
    EscreverBensDoCIAP(*this);
    QStringList naturezas(coletor_.Naturezas.begin(), coletor_.Naturezas.end());
    std::sort(naturezas.begin(), naturezas.end(), [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    for (const QString &n : naturezas) {
        auto r = Consulta(QString::fromUtf8("select COD_NAT, DESCR_NAT from [NaturezaOperação] where COD_NAT = :Codigo"),
                          {{QStringLiteral("Codigo"), n.toLongLong()}});
        if (r->isEmpty()) {
            OcorrenciaDoArquivo(QString::fromUtf8("A natureza da operação %1 não foi encontrada.").arg(n));
            continue;
        }
        w.Registro(QStringLiteral("0400"), {n, T(*r, "DESCR_NAT")});
    }
    // the complementary information the notes refer to, then the observations
    QStringList informacoes(coletor_.Informacoes.begin(), coletor_.Informacoes.end());
    std::sort(informacoes.begin(), informacoes.end());
    for (const QString &o : informacoes) {
        auto r = Consulta(QStringLiteral("select CODOBS, DESCOBS from OBSERV where CODOBS = :Codigo"), {{QStringLiteral("Codigo"), o}});
        if (r->isEmpty()) {
            OcorrenciaDoArquivo(QString::fromUtf8("A informação complementar %1 não foi encontrada.").arg(o));
            continue;
        }
        w.Registro(QStringLiteral("0450"), {o, T(*r, "DESCOBS")});
    }
    QStringList observacoes(coletor_.Observacoes.begin(), coletor_.Observacoes.end());
    std::sort(observacoes.begin(), observacoes.end());
    for (const QString &o : observacoes) {
        auto r = Consulta(QStringLiteral("select CODOBS, DESCOBS from OBSERV where CODOBS = :Codigo"), {{QStringLiteral("Codigo"), o}});
        if (r->isEmpty()) {
            OcorrenciaDoArquivo(QString::fromUtf8("A observação %1 não foi encontrada.").arg(o));
            continue;
        }
        w.Registro(QStringLiteral("0460"), {o, T(*r, "DESCOBS")});
    }
    EscreverContasDoCIAP(*this);
    w.FecharBloco(QStringLiteral("0"));
}

// --- block C ---------------------------------------------------------------------------------

namespace {

// A statement over every note of one table, ordered by the note's number first, read alongside
// the notes' loop: each note's rows are found by moving on, never by a statement of their own.
class TCursorDasNotas {
public:
    // A cursor without a statement answers false to every note. The DIFAL cursor of payable
    // documents stays in this state, so code that loops over it needs no special case.
    TCursorDasNotas() = default;
    explicit TCursorDasNotas(std::unique_ptr<db::Dataset> d) : d_(std::move(d)) {}
    // Moves to the note's first row; false when it has none.
    bool Ir(qint64 numint)
    {
        // The cursor goes forward and does not come back, so notes have to be asked for in
        // ascending order. With rows for notes 5 and 9, asking for 7 stops at 9 and returns false,
        // and 9 can still be found later. Asking again for the note it is on moves nothing and
        // does not return to that note's first row.
        while (d_ && !d_->eof() && Chave() < numint)
            d_->next();
        return Em(numint);
    }
    bool Em(qint64 numint) const { return d_ && !d_->eof() && Chave() == numint; }
    // To be called while the cursor is on a row, which a true answer from Em guarantees. A default
    // cursor has no dataset to move. Values read through the cursor belong to the current row, so
    // they change after this call.
    void Proximo() { d_->next(); }
    db::Dataset &operator*() const { return *d_; }

private:
    qint64 Chave() const { return d_->fieldByName(QStringLiteral("NUMINT")).asLargeInt(); }
    std::unique_ptr<db::Dataset> d_;
};

// What the notes of one table read, each once for the whole period.
struct TLeiturasDasNotas {
    // One open statement per kind of row, all sorted by NUMINT so that they advance together with
    // the notes' loop. A new cursor needs the same order, or Ir would run past rows it should
    // find.
    TCursorDasNotas cabecalhos, linhas, analiticos, itens, difal, observacoes;
    // what the note refers to: processes, collection documents, fiscal documents, coupons
    TCursorDasNotas processos, arrecadacoes, fiscais, cupons;
};

// Opens the statements that serve every note of one table. The texts are written once with marks
// for what differs between payable and receivable documents, and the marks are filled in here.
TLeiturasDasNotas LerNotas(TGeracaoEFD &g, const QString &tabela)
{
    const bool pag = tabela == u"DOCPAG";
    // A branch in the Simples Nacional groups its C190 rows by CSOSN, any other by origin and ICMS
    // code. EscreverItens makes the same test, so the code in C170 and the one in C190 are of the
    // same kind.
    const bool simples = OptanteDoSimples(g.Filial(QStringLiteral("OptanteSimplesNacional")), g.Filial(QStringLiteral("LimiteSimplesEstourado")));
    // The same conditions as the loop in EscreverNotas. If they differed, that loop could come to
    // notes without a header here, or leave rows here unread.
    const QString notas = QStringLiteral("(select Numint from #EFD where Tabela = '%1' and ModFiscal in (%2) and Tipo <> 'NFE inutilizada')")
                              .arg(tabela, ModelosDeNotas());
    // Takes the text by value because replace changes it in place. The #EFD marks remain in the
    // result; Consulta turns them into the real table name.
    const auto texto = [&](QString sql) {
        return sql.replace(QStringLiteral("%T%"), tabela)
            .replace(QStringLiteral("%NOTAS%"), notas)
            .replace(QStringLiteral("%ITENS%"), pag ? QStringLiteral("DOCPAGIT") : QStringLiteral("DOCRECIT"))
            .replace(QStringLiteral("%VC%"), pag ? QStringLiteral("DOCPAGVC") : QStringLiteral("DOCRECVC"))
            .replace(QStringLiteral("%FAT%"), pag ? QStringLiteral("FATURAPG") : QStringLiteral("FATURARC"))
            .replace(QStringLiteral("%O%"), pag ? QString::fromUtf8("[ObservaçãoFiscalPAG]") : QString::fromUtf8("[ObservaçãoFiscalREC]"))
            .replace(QStringLiteral("%CST%"), simples ? QStringLiteral("CSOSN") : QStringLiteral("Origem + CODICMS"))
            // what the supplier or the customer says of the CSTs an item does not store
            .replace(QStringLiteral("%PARTE%"),
                     pag ? QString::fromUtf8("p.[Crédito PIS] as CREDITOPISPARTE, null as CONTRIBUINTEIPIPARTE, null as CSTIPIPARTE, "
                                             "null as RETEMPISCOFINSPARTE, null as CSTPISCOFINSPARTE from DOCPAG d left join FORNEC p on p.FORNECEDOR = d.FORNECEDOR")
                         : QString::fromUtf8("null as CREDITOPISPARTE, p.ContribuinteIPI as CONTRIBUINTEIPIPARTE, p.CSTIPI as CSTIPIPARTE, "
                                             "p.RetemPISCOFINS as RETEMPISCOFINSPARTE, p.CSTPISCOFINS as CSTPISCOFINSPARTE "
                                             "from DOCREC d left join CLIENTE p on p.CLIENTE = d.CLIENTE"));
    };
    TLeiturasDasNotas l;
    l.cabecalhos = TCursorDasNotas(g.Consulta(texto(QStringLiteral(
        "select d.*, l.StatusInterno as STATUSLOTE, l.Chave as CHAVELOTE, (select count(*) from %VC% v where v.NUMINT = d.NUMINT) as PARCELAS, "
        // the invoice the note belongs to, with its open documents counted
        "f.[TipoTítulo] as TIPOTITULOFAT, f.[DescriçãoOutros] as DESCRICAOOUTROSFAT, f.VALOR as VALORFAT, "
        "(select count(*) from %T% o where o.FATURA = d.FATURA and coalesce(o.SITPGTO, '') not in ('', 'T')) as PARCELASFAT, "
        "%PARTE% left join LoteEnvioNFE l on l.ID_DadosNFE = coalesce(d.ID_DADOSNFE20, d.ID_DADOSNFE) left join %FAT% f on f.FATURA = d.FATURA "
        "where d.NUMINT in %NOTAS% order by d.NUMINT"))));
    // each referred row once, in the order it was typed
    const QString referidas = QStringLiteral("(select Numint from #EFD where Tabela = '%1' and ModFiscal in ('01', '1B', '55', '65'))").arg(tabela);
    // Rows typed twice for one note are merged by grouping on all their columns, and the lowest ID
    // keeps the typing order. The same process typed with IDs 7 and 12 comes out once, in the
    // place of 7. The key column leaves out rows where it was not filled in.
    const auto referencias = [&](const char *pag_, const char *rec, const char *colunas, const char *chave) {
        const QString c = QString::fromUtf8(colunas);
        return TCursorDasNotas(g.Consulta(QString::fromUtf8("select NUMINT, %1, min(ID) as ORDEM from %2 where NUMINT in %3 and %4 is not null "
                                                            "group by NUMINT, %1 order by NUMINT, ORDEM")
                                              .arg(c, QString::fromUtf8(pag ? pag_ : rec), referidas, QString::fromUtf8(chave))));
    };
    l.processos = referencias("ProcessoRefPAG", "ProcessoRefREC", "[Número], Origem", "[Número]");
    l.arrecadacoes = referencias("DocArrecadRefPAG", "DocArrecadRefREC", "Modelo, UF, [Número], [CodAutenticação], [Valor Total], Vencimento, Pagamento",
                                 "Modelo");
    l.fiscais = referencias("DocFiscalRefPAG", "DocFiscalRefREC",
                            "[Operação], IndEmitente, NumEmitente, CodDocFiscal, [Série], [Subsérie], [Número], [Emissão], CHV_DOCe", "[Operação]");
    l.cupons = referencias("CupomFiscalRefPAG", "CupomFiscalRefREC", "CodDocFiscal, ECF_FAB, ECF_CX, [Número], [Emissão]", "CodDocFiscal");
    // The fiscal rows as they are in the work table. Ordered by CFOP within the note, so the row
    // that EscreverItens uses for values common to the whole note is the one with the lowest CFOP.
    l.linhas = TCursorDasNotas(g.Consulta(
        texto(QStringLiteral("select * from #EFD where Tabela = '%T%' and Numint in %NOTAS% order by Numint, CODFIS, Origem, CODICMS, AliqICMS"))));
    // Summed once more, because the work table also separates rows by CSOSN. Two rows that differ
    // in that alone become a single C190 when the branch is not in the Simples Nacional.
    l.analiticos = TCursorDasNotas(g.Consulta(texto(QString::fromUtf8(
        "select Numint, %CST% as CST, CODFIS, AliqICMS, sum(ValorContabilBloco) as OPR, sum(coalesce(BaseCalc, 0)) as BASE, "
        "sum(coalesce(ICM, 0)) as ICMS, sum(coalesce(BASESTRIB, 0)) as BST, sum(coalesce(ICMSSTRIB, 0)) as IST, "
        "sum(coalesce(LF_BaseReduzida, 0)) as RED, sum(coalesce(IPI, 0)) as IPI from #EFD "
        "where Tabela = '%T%' and Numint in %NOTAS% group by Numint, %CST%, CODFIS, AliqICMS order by Numint, %CST%, CODFIS, AliqICMS"))));
    // The items as typed, without the components, which belong to another item. The account is
    // that of the product's cost category and, when that gives none, that of the product itself.
    l.itens = TCursorDasNotas(g.Consulta(texto(QString::fromUtf8(
        "select e.*, r.UNIDADE as UNIDADEREF, r.ORIGEM as ORIGEMREF, r.CSOSN as CSOSNREF, r.EnquadramentoIPI as ENQ, r.[IndicadorApuraçãoIPI] as INDAPUR, "
        "r.CST_PIS as CSTPISREF, r.CST_COFINS as CSTCOFINSREF, r.CST_PISEntrada as CSTPISENT, r.CST_COFINSEntrada as CSTCOFINSENT, "
        "r.[Crédito PIS] as CREDITOPISREF, r.CST_IPIEntrada as CSTIPIENT, r.[CST_IPISaída] as CSTIPISAI, coalesce(c1.CODCTA, c2.CODCTA) as CONTA "
        "from %ITENS% e left join REF r on r.NUMREF = e.NUMREF left join EVENTO c1 on c1.CONTAEV = r.CategoriaDeCusto "
        "left join EVENTO c2 on c2.CONTAEV = r.CONTAEV where e.NUMINT in %NOTAS% and coalesce(e.Componente, 'N') <> 'S' order by e.NUMINT, e.ID_ITEM"))));
    if (!pag)
        l.difal = TCursorDasNotas(g.Consulta(texto(
            QStringLiteral("select NUMINT, QTDE, ICMSFCPUFDest, ICMSUFRemet, ICMSUFDest from DOCRECIT where NUMINT in %NOTAS% order by NUMINT, ID_ITEM"))));
    l.observacoes = TCursorDasNotas(g.Consulta(texto(QString::fromUtf8(
        "select * from %O% where NUMINT in %NOTAS% and [Observação] is not null order by NUMINT, [Observação], [ComplementoObservação], ID"))));
    return l;
}

// Whether block C has notes, with the same filter that EscreverNotas uses. Cancelled notes count
// too, because they are still written, in short form.
bool TemNotas(TGeracaoEFD &g)
{
    auto d = g.Consulta(QStringLiteral("select count(*) from #EFD where ModFiscal in (") + ModelosDeNotas()
                        + QStringLiteral(") and Tipo <> 'NFE inutilizada'"));
    return d->field(0).asInteger() > 0;
}

// Writes C170, and C172 under it, for one note. Three stages: build the items, from the fiscal
// rows when the note has none of its own or else from the stored items; add the note's expenses to
// one of them; then number and write them. The order matters because the expenses change base and
// ICMS after the items are built.
void EscreverItens(TGeracaoEFD &g, const QString &tabela, qint64 numint, const db::Dataset &doc, bool saida, TLeiturasDasNotas &leituras)
{
    TEscritorSped &w = g.Linhas();
    const QDate inicio = g.Opcoes().DataIni;
    const bool pag = tabela == u"DOCPAG";
    const QString numDoc = T(doc, "NUMDOC");
    TCursorDasNotas &linhas = leituras.linhas;
    if (!linhas.Ir(numint))
        return;
    const QString modelo = T(*linhas, "ModFiscal");
    const QString blocoDoc = T(*linhas, "Bloco");
    const QString tipo = T(*linhas, "Tipo");
    // Only some notes carry item lines: the paper models 01, 1B and 04, and an NF-e issued by
    // someone else. For the branch's own NF-e and for consumer notes the method stops here.
    const bool comItens = Em(modelo, {"01", "1B", "04"}) || (modelo == u"55" && T(*linhas, "EmitenteNFEntrada") == u"T");
    if (!comItens)
        return;
    // The ending is set by PreencherTabelaDeTrabalho for a document without any item. A service
    // note is left out, so it gets no invented item.
    const bool semItens = blocoDoc.endsWith(QStringLiteral("Sem Itens")) && tipo != QString::fromUtf8("Nota de Serviço");
    const bool simples = OptanteDoSimples(g.Filial(QStringLiteral("OptanteSimplesNacional")), g.Filial(QStringLiteral("LimiteSimplesEstourado")));
    const bool naoCumulativo = PISCOFINSNaoCumulativo(g.Filial(QString::fromUtf8("CálculoPISCOFINS")));
    // PIS and COFINS rates in percent for the two regimes. They are used where the document or
    // item stores no value of its own and the product has the credit; a stored value takes
    // precedence.
    const double taxaPis = naoCumulativo ? 1.65 : 0.65, taxaCofins = naoCumulativo ? 7.6 : 3.0;
    const bool transferenciaRecebida = !pag && tipo == QString::fromUtf8("Transferência") && !saida;
    // Taken from the note's first fiscal row, the same for all its items. When true, the items
    // below get ICMS code 90 and no rate, base or tax, just as EscreverNotas puts zeros in the
    // ICMS fields of C100.
    const bool transferenciaParaUso = transferenciaRecebida && Em(T(*linhas, "Aplicacao"), {"C", "A"});
    // what the supplier or the customer says of the CSTs an item does not store
    TDadosDoCST parte;
    // The part of the decision that is equal for the whole note. Each item starts from a copy of
    // it and adds its own values, so nothing set for one item reaches the next.
    parte.pagar = pag;
    parte.tipo = tipo;
    parte.transferenciaRecebida = transferenciaRecebida;
    parte.cstPisTransferencia = TN(doc, "CST_PIS_TRF");
    parte.cstCofinsTransferencia = TN(doc, "CST_COFINS_TRF");
    parte.fornecedorCreditoPis = TN(doc, "CREDITOPISPARTE");
    parte.clienteContribuinteIpi = TN(doc, "CONTRIBUINTEIPIPARTE");
    parte.clienteCstIpi = TN(doc, "CSTIPIPARTE");
    parte.clienteRetemPisCofins = TN(doc, "RETEMPISCOFINSPARTE");
    parte.clienteCstPisCofins = TN(doc, "CSTPISCOFINSPARTE");
    // The record is kept in pieces because DistribuirDespesas may still change the base and the
    // ICMS, fields 13 and 15. The texts before and after them are final when the item is built.
    struct Item {
        QStringList antes; // fields 3 to 12
        TItemComDespesas icms;
        QStringList depois; // fields 14, 16 to 38
        double iss = 0;
        QStringList c172;
    };
    std::vector<Item> itens;
    // Returns five fields whatever the code: base, rate, two blanks and value, or five blanks when
    // the code has no values. A shorter list would shift every later field of C170.
    const auto pis = [&](const QString &cst, const QString &base, const QString &aliq, const QString &valor) {
        return CSTComValores(cst) ? QStringList{base, aliq, QString(), QString(), valor} : QStringList(5);
    };
    if (semItens) {
        // one made-up item per CST of the document's fiscal rows, each with that CST's own amounts
        const QString complementar = T(doc, "NumrefNFComplementar");
        // The product of a complementary note is the one it names, and without it the consumption
        // product from the parameters. It may still be empty; then the lines go out without a
        // product and nothing is left for block 0 to describe.
        QString produto = complementar;
        if (produto.isEmpty()) {
            auto p = g.Consulta(QStringLiteral("select top 1 ProdutoConsumo from PARFN"));
            produto = p->isEmpty() ? QString() : p->field(0).asString().trimmed();
        }
        QString indApur, enq, unidade, conta;
        TDadosDoCST dados = parte;
        dados.semItens = true;
        dados.ipi = N(doc, "IPI");
        dados.cstPis = TN(doc, "CST_PIS");
        dados.cstCofins = TN(doc, "CST_COFINS");
        {
            auto r = g.Consulta(QString::fromUtf8("select r.NUMREF, r.[Crédito PIS] as CREDITO, r.CST_IPIEntrada, r.[CST_IPISaída] as CSTIPISAI, r.CST_PIS, "
                                                  "r.CST_COFINS, r.EnquadramentoIPI, r.[IndicadorApuraçãoIPI] as INDAPUR, r.UNIDADE, "
                                                  "coalesce(c1.CODCTA, c2.CODCTA) as CONTA from REF r left join EVENTO c1 on c1.CONTAEV = r.CategoriaDeCusto "
                                                  "left join EVENTO c2 on c2.CONTAEV = r.CONTAEV where r.NUMREF = :Numref"),
                                {{QStringLiteral("Numref"), produto.toLongLong()}});
            if (!r->isEmpty()) {
                dados.produtoCreditoPis = TN(*r, "CREDITO");
                dados.produtoCstIpiEntrada = TN(*r, "CST_IPIEntrada");
                dados.produtoCstIpiSaida = TN(*r, "CSTIPISAI");
                dados.produtoCstPis = TN(*r, "CST_PIS");
                dados.produtoCstCofins = TN(*r, "CST_COFINS");
                indApur = T(*r, "INDAPUR");
                unidade = T(*r, "UNIDADE");
                conta = T(*r, "CONTA");
                enq = T(*r, "EnquadramentoIPI") == u"999" ? QString() : T(*r, "EnquadramentoIPI");
                // The complementary codes are filled only when the product came from the note
                // itself. For the general consumption product they stay null, and the functions
                // that choose the code can tell the two cases apart.
                if (!complementar.isEmpty()) {
                    dados.complementarCstPis = dados.produtoCstPis;
                    dados.complementarCstCofins = dados.produtoCstCofins;
                }
            }
        }
        const QString cstIpi = CSTDoIPI(dados);
        const QString cstPis = CSTDoPIS(dados), cstCofins = CSTDaCOFINS(dados);
        // The note stores base and value, so the rate is worked out from them: 10.00 on a base of
        // 200.00 is 5 percent. With no positive base the rate is left blank, which also avoids a
        // division by zero.
        const double baseIpi = N(doc, "BASEIPI"), valorIpi = N(doc, "IPI");
        const QStringList ipi = cstIpi == u"50" || cstIpi == u"00"
                                    ? QStringList{ValorPositivo(valorIpi) ? Numero(baseIpi) : QString(),
                                                  ValorPositivo(baseIpi) ? Numero(valorIpi / baseIpi * 100.0) : QString(), Numero(valorIpi)}
                                    : QStringList(3);
        // the document's own PIS and COFINS; when it stores none, a product with the credit's at the branch's rates
        const bool credito = dados.produtoCreditoPis == u"S";
        const double basePis = N(doc, "Base PIS");
        // A stored value wins, even when it is zero. When none is stored, the calculated one is
        // used if the product has the credit, and otherwise the field is blank. For a base of
        // 1000.00 in the non-cumulative regime the calculated PIS is 16.50 at 1.65. A code without
        // values still blanks the whole group afterwards.
        const auto doDocumento = [&](const char *campo, const QString &padrao) { return !servicos::Nulo(doc, campo) ? NV(doc, campo) : credito ? padrao : QString(); };
        const auto aliquota = [&](const char *campo, double padrao) { return !servicos::Nulo(doc, campo) ? NV(doc, campo, 4) : credito ? Numero(padrao, 4) : QString(); };
        const QStringList valoresPis = pis(cstPis, NV(doc, "Base PIS"), aliquota("AlíquotaPIS", taxaPis), doDocumento("PIS", Numero(basePis * taxaPis / 100.0)));
        const QStringList valoresCofins = pis(cstCofins, servicos::Nulo(doc, "BaseCOFINS") ? NV(doc, "Base PIS") : NV(doc, "BaseCOFINS"),
                                              aliquota("AlíquotaCOFINS", taxaCofins), doDocumento("COFINS", Numero(basePis * taxaCofins / 100.0)));
        // ST only of a purchase of goods under ST (CFOP 1603 or 2603) or of a sale under an ST code
        const bool comST = Em(T(doc, "CST_ICMS"), {"10", "30", "60", "70"}) && (!pag || Em(T(doc, "CODFIS"), {"1603", "2603"}));
        // The cursor is on the note's first fiscal row from the call to Ir above. Each row gives
        // one item of quantity 1 with that row's value, base and ICMS, so these amounts agree with
        // the C190 records. The product, IPI, PIS and COFINS fields are the same on every line.
        for (; linhas.Em(numint); linhas.Proximo()) {
            Item it;
            const QString cst = T(*linhas, "Origem") + T(*linhas, "CODICMS");
            it.antes = {produto, QString(), QStringLiteral("1"), unidade, NV(*linhas, "ValorContabilBloco"), NV(doc, "DESCINC"), QStringLiteral("0"), cst,
                        T(*linhas, "CODFIS"), QString()};
            it.icms = {N(*linhas, "AliqICMS"), N(*linhas, "BaseCalc"), N(*linhas, "ICM")};
            it.depois = QStringList{NV(*linhas, "AliqICMS"), comST ? NV(*linhas, "BASESTRIB") : QStringLiteral("0"), QString(),
                                    comST ? NV(*linhas, "ICMSSTRIB") : QStringLiteral("0"), indApur, cstIpi, enq}
                        + ipi + QStringList{cstPis} + valoresPis + QStringList{cstCofins} + valoresCofins + QStringList{conta};
            // Noted so that block 0 describes what the line mentions. The same is done for the
            // account in conta.
            if (!produto.isEmpty())
                g.Coletor().Item(produto, unidade);
            if (!conta.isEmpty())
                g.Coletor().Contas.insert(conta);
            if (cstPis.isEmpty())
                g.OcorrenciaCST(QString::fromUtf8("CST do PIS do produto %1 da nota %2 não está preenchido.").arg(produto, numDoc));
            if (cstCofins.isEmpty())
                g.OcorrenciaCST(QString::fromUtf8("CST da COFINS do produto %1 da nota %2 não está preenchido.").arg(produto, numDoc));
            itens.push_back(it);
        }
    } else {
        TCursorDasNotas &r = leituras.itens;
        // Works through the stored items. The fiscal rows' cursor is not moved in this branch, so
        // *linhas remains on the note's first row and can be read for every item.
        for (r.Ir(numint); r.Em(numint); r.Proximo()) {
            Item it;
            const double q = N(*r, "QTDE");
            const QString numref = T(*r, "NUMREF");
            // a branch in the Simples Nacional writes the item's CSOSN, else the product's
            const QString origem = T(*r, "ORIGEMREF").isEmpty() ? QStringLiteral("0") : T(*r, "ORIGEMREF").left(1);
            // goods received by transfer for consumption or as an asset carry no ICMS of their own
            const QString cst = simples ? (T(*r, "CSOSN").isEmpty() ? T(*r, "CSOSNREF") : T(*r, "CSOSN"))
                                        : origem + (transferenciaParaUso ? QStringLiteral("90") : T(*r, "CODICMS"));
            // a transfer coming in takes the CFOP of its fiscal row, whichever side recorded it
            const bool transferenciaDeEntrada = tipo == QString::fromUtf8("Transferência") && !saida;
            const QString cfop = transferenciaDeEntrada ? T(*linhas, "CODFIS") : T(*r, "CODFIS").isEmpty() ? T(doc, "CODFIS") : T(*r, "CODFIS");
            // A rate is shown for the ICMS codes 00, 10, 20 and 70; under any other it is written
            // as zero. The zero also goes into it.icms, so such an item does not match a document
            // with a positive rate when the expenses are given out.
            const bool tributada = !transferenciaParaUso && Em(T(*r, "CODICMS"), {"00", "10", "20", "70"});
            const double aliq = tributada ? ArredondarCasas(N(*r, "ALIQICMS"), 2) : 0.0;
            const QString complemento = pag ? T(*r, "COMPLEMENT") : T(*r, "COMPLEMENTO");
            it.antes = {numref, complemento, Numero(q, 5), T(*r, "UNIDADEREF"), Numero(q * N(*r, "VALOR")), Numero(q * N(*r, "DescontoItem")), QStringLiteral("0"),
                        cst, cfop, T(*r, "NaturezaOperaçãoEFD")};
            if (!T(*r, "NaturezaOperaçãoEFD").isEmpty())
                g.Coletor().Naturezas.insert(T(*r, "NaturezaOperaçãoEFD"));
            // Unit amounts times the quantity, rounded to cents: 3 units with a base of 33.333
            // give 100.00. The two sides name the ICMS column differently, ICMS for payable items
            // and ICM for receivable ones.
            it.icms = transferenciaParaUso ? TItemComDespesas{0.0, 0.0, 0.0}
                                           : TItemComDespesas{aliq, ArredondarCasas(q * N(*r, "BASECALC"), 2), ArredondarCasas(q * N(*r, pag ? "ICMS" : "ICM"), 2)};
            const double ipi = ArredondarCasas(q * N(*r, "IPI"), 2);
            TDadosDoCST dados = parte;
            dados.ipi = ipi;
            dados.cstIpi = TN(*r, "CST_IPI");
            dados.cstPis = TN(*r, "CST_PIS");
            dados.cstCofins = TN(*r, "CST_COFINS");
            dados.produtoCreditoPis = TN(*r, "CREDITOPISREF");
            dados.produtoCstIpiEntrada = TN(*r, "CSTIPIENT");
            dados.produtoCstIpiSaida = TN(*r, "CSTIPISAI");
            dados.produtoCstPisEntrada = TN(*r, "CSTPISENT");
            dados.produtoCstCofinsEntrada = TN(*r, "CSTCOFINSENT");
            dados.produtoCstPis = TN(*r, "CSTPISREF");
            dados.produtoCstCofins = TN(*r, "CSTCOFINSREF");
            const QString cstIpi = CSTDoIPI(dados);
            const double valor = ArredondarCasas(q * N(*r, "VALOR"), 2);
            // Base, rate and value of the IPI are written under the codes 50 and 00 only. Under
            // another code the three fields are blank, even if the item stores IPI.
            const bool ipiComValores = cstIpi == u"50" || cstIpi == u"00";
            const QString cstPis = CSTDoPIS(dados), cstCofins = CSTDaCOFINS(dados);
            const QString enq = T(*r, "ENQ") == u"999" ? QString() : T(*r, "ENQ");
            // an item that stores no PIS or COFINS of its own, of a product with the credit, at the branch's rates
            const bool credito = dados.produtoCreditoPis == u"S";
            // Like the rule for notes without items, but the stored amounts are per unit and are
            // multiplied by the quantity. When no base is stored, the item's value serves as the
            // base. The rate in the next function is not multiplied, as it is a percentage.
            const auto proprio = [&](const char *campo, const QString &padrao) {
                return !servicos::Nulo(*r, campo) ? Numero(q * N(*r, campo)) : credito ? padrao : QString();
            };
            const auto aliquota = [&](const char *campo, double padrao) { return !servicos::Nulo(*r, campo) ? NV(*r, campo, 4) : credito ? Numero(padrao, 4) : QString(); };
            it.depois = QStringList{Numero(aliq), pag ? QStringLiteral("0") : Numero(q * N(*r, "BASESTRIB")), QString(),
                                    pag ? QStringLiteral("0") : Numero(q * N(*r, "ICMSSTINC")), T(*r, "INDAPUR"), cstIpi, enq}
                        + (ipiComValores ? QStringList{ValorPositivo(ipi) ? Numero(valor) : QString(),
                                                       ValorPositivo(ipi) && ValorPositivo(valor) ? Numero(ipi / valor * 100.0) : QString(), Numero(ipi)}
                                         : QStringList(3))
                        + QStringList{cstPis}
                        + pis(cstPis, proprio("BasePIS", Numero(valor)), aliquota("AlíquotaPIS", taxaPis), proprio("PIS", Numero(q * N(*r, "VALOR") * taxaPis / 100.0)))
                        + QStringList{cstCofins}
                        + pis(cstCofins, proprio("BaseCOFINS", Numero(valor)), aliquota("AlíquotaCOFINS", taxaCofins),
                              proprio("COFINS", Numero(q * N(*r, "VALOR") * taxaCofins / 100.0)))
                        + QStringList{T(*r, "CONTA")};
            it.iss = ArredondarCasas(N(*r, "ISS") * q, 2);
            // C172 is for an exit that bears ISS. The rate comes from the amounts: ISS of 10.00 on
            // goods of 200.00 gives 5 percent. On entries c172 stays empty, and no C172 is written
            // for the item.
            if (saida && ValorPositivo(it.iss)) {
                const double bruto = ArredondarCasas(q * N(*r, "VALOR"), 2);
                it.c172 = {Numero(bruto), ValorPositivo(bruto) ? Numero(it.iss / bruto * 100.0) : QString(), Numero(it.iss)};
            }
            g.Coletor().Item(numref, T(*r, "UNIDADEREF"));
            if (!T(*r, "CONTA").isEmpty())
                g.Coletor().Contas.insert(T(*r, "CONTA"));
            if (cstPis.isEmpty())
                g.OcorrenciaCST(QString::fromUtf8("CST do PIS do produto %1 da nota %2 não está preenchido.").arg(numref, numDoc));
            if (cstCofins.isEmpty())
                g.OcorrenciaCST(QString::fromUtf8("CST da COFINS do produto %1 da nota %2 não está preenchido.").arg(numref, numDoc));
            itens.push_back(it);
        }
    }
    // A copy in the same order as itens, because DistribuirDespesas works on the amounts alone.
    // The index k then pairs each changed amount with its item, so neither list may be sorted or
    // filtered in between.
    std::vector<TItemComDespesas> icms;
    for (const Item &i : itens)
        icms.push_back(i.icms);
    DistribuirDespesas(icms, N(doc, "ALIQICMS"), N(doc, "BaseICMSDespInc"), N(doc, "ICMSDespInc"));
    int numero = 0;
    for (size_t k = 0; k < itens.size(); ++k) {
        const Item &i = itens[k];
        // Puts the fields in order: the number is field 2, antes fills 3 to 12, then come the base
        // as 13, the rate as 14, the ICMS as 15 and the rest from 16 to 37. Position 38 is added
        // below as a blank when the layout has it.
        QStringList campos = QStringList{QString::number(++numero)} + i.antes + QStringList{Numero(icms[k].base)} + QStringList{i.depois.first()}
                             + QStringList{Numero(icms[k].icms)} + i.depois.mid(1);
        if (CampoExiste(QStringLiteral("C170"), 38, inicio))
            campos << QString();
        // Positions 7 and 8 of antes are the ICMS code and the CFOP. A complete code has at least
        // three characters, so a lone origin digit is reported as missing. The line is written in
        // spite of the occurrence.
        if (i.antes.value(7).size() < 3 || i.antes.value(8).isEmpty())
            g.OcorrenciaDoArquivo(QString::fromUtf8("O item %1 da nota %2 não tem CST do ICMS ou CFOP.").arg(numero).arg(numDoc));
        w.Registro(QStringLiteral("C170"), campos);
        if (!i.c172.isEmpty())
            w.Registro(QStringLiteral("C172"), i.c172);
    }
}

// What C100's complements read of their note.
struct TNotaDoC100 {
    // Holds references to things that live in one turn of the notes' loop, so it must not be kept
    // beyond that turn. The positions read from c100 follow the order in which EscreverNotas
    // builds it: operation at 0, issuer at 1 and model at 3.
    TGeracaoEFD &g;
    const QString &tabela;
    qint64 numint;
    const db::Dataset &doc;
    const QStringList &c100; // its fields from IND_OPER on
    TLeiturasDasNotas &leituras;
    bool pag() const { return tabela == u"DOCPAG"; }
    QString indOper() const { return c100.value(0); }
    QString modelo() const { return c100.value(3); }
    // an NF-e of own issue carries its complements in its XML
    bool nfePropria() const { return c100.value(1) == u"0" && modelo() == u"55"; }
};

// C110 with C111 to C115 under it: the note's complementary information and what it refers to.
void EscreverC110(TNotaDoC100 &n)
{
    // The records C111 to C115 are children of C110. A note without an observation code therefore
    // writes none of them, even if it has references.
    const QString codobs = T(n.doc, "CODOBS");
    if (codobs.isEmpty() || n.nfePropria())
        return;
    TEscritorSped &w = n.g.Linhas();
    const QDate inicio = n.g.Opcoes().DataIni;
    w.Registro(QStringLiteral("C110"), {codobs, T(n.doc, "ComplementoCodobs").left(5000)});
    // Noted so that block 0 writes the 0450 record which explains this code.
    n.g.Coletor().Informacoes.insert(codobs);
    // Ir stands in the loop's condition and is evaluated at every turn. That is harmless, since it
    // does not move a cursor already on the note, and the loop ends at the first row of another
    // note.
    for (TCursorDasNotas &r = n.leituras.processos; r.Ir(n.numint) && r.Em(n.numint); r.Proximo())
        w.Registro(QStringLiteral("C111"), {T(*r, "Número"), T(*r, "Origem")});
    for (TCursorDasNotas &r = n.leituras.arrecadacoes; r.Ir(n.numint) && r.Em(n.numint); r.Proximo())
        w.Registro(QStringLiteral("C112"), {T(*r, "Modelo"), T(*r, "UF"), T(*r, "Número"), T(*r, "CodAutenticação"), NV(*r, "Valor Total"),
                                            sped::Data(D(*r, "Vencimento")), sped::Data(D(*r, "Pagamento"))});
    for (TCursorDasNotas &r = n.leituras.fiscais; r.Ir(n.numint) && r.Em(n.numint); r.Proximo()) {
        QStringList l = {T(*r, "Operação"), T(*r, "IndEmitente"), T(*r, "NumEmitente"), T(*r, "CodDocFiscal"), T(*r, "Série"), T(*r, "Subsérie"),
                         T(*r, "Número"), sped::Data(D(*r, "Emissão"))};
        if (CampoExiste(QStringLiteral("C113"), 10, inicio))
            l << T(*r, "CHV_DOCe");
        // The issuer of a referenced document becomes a participant, so that block 0 has a 0150
        // for the code written here.
        n.g.Coletor().Participante(T(*r, "NumEmitente"));
        w.Registro(QStringLiteral("C113"), l);
    }
    for (TCursorDasNotas &r = n.leituras.cupons; r.Ir(n.numint) && r.Em(n.numint); r.Proximo())
        w.Registro(QStringLiteral("C114"), {T(*r, "CodDocFiscal"), T(*r, "ECF_FAB"), T(*r, "ECF_CX"), T(*r, "Número"), sped::Data(D(*r, "Emissão"))});
    const QString carga = n.pag() ? QString() : T(n.doc, "VIATRANSP").left(1);
    if (!carga.isEmpty() && n.indOper() == u"1" && n.modelo() != u"55")
        w.Registro(QStringLiteral("C115"), QStringList{carga} + QStringList(8));
}

// C120: the import document of an entry.
void EscreverC120(TNotaDoC100 &n)
{
    if (n.indOper() != u"0" || T(n.doc, "DocumentoImportação").isEmpty() || n.nfePropria())
        return;
    QStringList l = {T(n.doc, "TipoDocImportação"), T(n.doc, "DocumentoImportação"), NV(n.doc, "PISImportação"), NV(n.doc, "COFINSImportação")};
    if (CampoExiste(QStringLiteral("C120"), 6, n.g.Opcoes().DataIni))
        l << T(n.doc, "ACRDraw");
    n.g.Linhas().Registro(QStringLiteral("C120"), l);
}

// C140 and its instalments C141: every open document of the invoice once, in due-date order;
// two equal instalments are two instalments.
void EscreverC140(TNotaDoC100 &n)
{
    const db::Field *f = n.doc.findField(QStringLiteral("FATURA"));
    // An absent or empty invoice counts as zero, and then there is neither C140 nor C141.
    const qint64 fatura = f && !f->isNull() ? f->asLargeInt() : 0;
    if (fatura <= 0 || n.modelo() != u"01")
        return;
    TEscritorSped &w = n.g.Linhas();
    w.Registro(QStringLiteral("C140"), {n.pag() ? QStringLiteral("1") : QStringLiteral("0"), T(n.doc, "TIPOTITULOFAT"), T(n.doc, "DESCRICAOOUTROSFAT"),
                                        QString::number(fatura), T(n.doc, "PARCELASFAT"), NV(n.doc, "VALORFAT")});
    // Read by a statement of its own because it follows the invoice, not the note, and the
    // forward-only cursors are sorted by note. NUMINT decides between equal due dates, so that the
    // instalments are numbered the same way on every run.
    auto p = n.g.Consulta(QStringLiteral("select DATAVENC, VALOR from %1 where FATURA = :Fatura and coalesce(SITPGTO, '') not in ('', 'T') "
                                         "and DATAVENC is not null order by DATAVENC, NUMINT")
                              .arg(n.pag() ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC")),
                          {{QStringLiteral("Fatura"), fatura}});
    int parcela = 0;
    for (; !p->eof(); p->next())
        w.Registro(QStringLiteral("C141"), {QString::number(++parcela), sped::Data(D(*p, "DATAVENC")), NV(*p, "VALOR")});
}

// C160: the carrier of a sale's volumes.
void EscreverC160(TNotaDoC100 &n)
{
    if (n.pag() || n.indOper() != u"1" || !Em(n.modelo(), {"01", "04"}))
        return;
    const QString transportador = T(n.doc, "TRANSPORTE");
    // A blank code, or one that is not a number, converts to 0 and stops here, so no C160 names a
    // carrier that block 0 could not describe.
    if (transportador.toLongLong() <= 0)
        return;
    n.g.Coletor().Participante(transportador);
    n.g.Linhas().Registro(QStringLiteral("C160"), {transportador, T(n.doc, "PLACA"), NV(n.doc, "QTDETRP", 4), NV(n.doc, "PESOBRT", 4),
                                                   NV(n.doc, "PESOLIQ", 4), T(n.doc, "UFPLACA")});
}

// The complements of a note not in short form, in file order.
const std::vector<void (*)(TNotaDoC100 &)> &EscritoresDoC100()
{
    // Each function checks for itself whether the note needs its record, so the loop in
    // EscreverNotas calls them without conditions. The order of this list is the order of the
    // records, and a new one must be placed accordingly.
    static const std::vector<void (*)(TNotaDoC100 &)> e = {EscreverC110, EscreverC120, EscreverC140, EscreverC160};
    return e;
}

// Writes C100 and its children for every note. The loop takes its notes from the work table, one
// row per document, sorted by table and number, which is the order the cursors of LerNotas
// require. For each note the order is C100, C101, the complements, the items, the summary C190 and
// the observations.
void EscreverNotas(TGeracaoEFD &g)
{
    TEscritorSped &w = g.Linhas();
    const QDate inicio = g.Opcoes().DataIni;
    auto docs = g.Consulta(QStringLiteral("select Tabela, Numint, min(ModFiscal) as ModFiscal, min(Tipo) as Tipo, min(Movimento) as Movimento, "
                                          "min(EmitenteNFEntrada) as Emitente, min(CODFIS) as CODFIS, min(DATMOV) as DATMOV, min(Aplicacao) as Aplicacao, "
                                          "min(FilialDestino) as FilialDestino "
                                          "from #EFD where ModFiscal in (")
                           + ModelosDeNotas() + QStringLiteral(") and Tipo <> 'NFE inutilizada' group by Tabela, Numint order by Tabela, Numint"));
    g.Acompanhamento().Preparar(20, docs->recordCount());
    g.Acompanhamento().Fase(FasesDaGeracao()[1]);
    // The statements of a table are opened when its first note appears and then serve the rest. A
    // period without payable notes does not open the payable statements.
    std::map<QString, TLeiturasDasNotas> leiturasPorTabela;
    for (; !docs->eof(); docs->next()) {
        g.Acompanhamento().Item();
        const QString tabela = T(*docs, "Tabela");
        const qint64 numint = docs->fieldByName(QStringLiteral("Numint")).asLargeInt();
        const bool pag = tabela == u"DOCPAG";
        const QString modelo = T(*docs, "ModFiscal"), tipo = T(*docs, "Tipo");
        auto leitura = leiturasPorTabela.find(tabela);
        if (leitura == leiturasPorTabela.end())
            leitura = leiturasPorTabela.emplace(tabela, LerNotas(g, tabela)).first;
        TLeiturasDasNotas &leituras = leitura->second;
        if (!leituras.cabecalhos.Ir(numint))
            continue;
        // Points to the header cursor's current row. It is valid for this turn of the loop,
        // because the next note moves the cursor.
        const db::Dataset *d = &*leituras.cabecalhos;
        const bool saida = T(*docs, "Movimento") == QString::fromUtf8("Saída");
        const bool terceiro = T(*docs, "Emitente") == u"T";
        const bool transferencia = tipo == QString::fromUtf8("Transferência");
        TSituacaoDaNota sit{T(*d, "SITPGTO"), modelo, T(*d, "STATUSLOTE"), T(*d, "SERDOC"), tipo, tabela, T(*docs, "CODFIS")};
        const QString codSit = CodigoDaSituacao(sit);
        const bool curta = FormaCurta(codSit);
        const bool nfce = modelo == u"65";
        // A transfer names the branch it goes to, and any other note its supplier or customer. The
        // flag given to the collector further down tells block 0 in which of the two registers to
        // look for the code.
        const QString codPart = transferencia ? T(*docs, "FilialDestino") : T(*d, pag ? "FORNECEDOR" : "CLIENTE");
        // A receivable transfer uses the key of its NF-e batch, whoever issued it. Other notes of
        // third parties use the key typed in the document, in a column whose name differs by
        // table, and the branch's own use the batch's key.
        const QString chave = transferencia && !pag ? T(*d, "CHAVELOTE") : terceiro ? T(*d, pag ? "ChaveNFE" : "ChaveNFEEntrada") : T(*d, "CHAVELOTE");
        QStringList c = {saida ? QStringLiteral("1") : QStringLiteral("0"), terceiro ? QStringLiteral("1") : QStringLiteral("0"),
                         curta || nfce ? QString() : codPart, modelo, codSit, SerieDoDocumento(modelo, T(*d, "SERDOC")), T(*d, "NUMDOC"), chave};
        if (curta) {
            // cancelled here while the tax authority still holds the NF-e as authorised: the file
            // would say cancelled of a note that is valid there
            if (codSit == u"02" && !terceiro && Em(modelo, {"55", "65"}) && T(*d, "STATUSLOTE") == u"5")
                g.OcorrenciaDoArquivo(QString::fromUtf8("A nota %1 está cancelada, mas a sua NF-e continua autorizada.").arg(T(*d, "NUMDOC")));
            // A C100 line has 28 values after its code. Eight are known here and twenty blanks
            // complete it. A note in short form has no participant, complements, items or C190, so
            // the loop goes straight to the next one.
            w.Registro(QStringLiteral("C100"), c + QStringList(20));
            continue;
        }
        if (!nfce) {
            if (codPart.isEmpty())
                g.OcorrenciaDoArquivo(QString::fromUtf8("A nota %1 não tem participante.").arg(T(*d, "NUMDOC")));
            g.Coletor().Participante(codPart, transferencia);
        }
        c << sped::Data(D(*d, "DATAEMI"));
        // This situation keeps the issue date and leaves the other 19 values blank, 9 + 19 = 28.
        // Unlike the short form, it continues to the complements, the items and C190 below.
        if (codSit == u"08") {
            w.Registro(QStringLiteral("C100"), c + QStringList(19));
        } else {
            // The items' total or, when it is not stored, the posted value. The document's value
            // is then the sum of the bases by kind of taxation: taxed 800.00 and exempt 200.00
            // give 1000.00. A total of zero leaves both the document's and the goods' value at
            // zero.
            const double total = !d->findField(QStringLiteral("TOTITENS"))->isNull() ? N(*d, "TOTITENS") : N(*d, "VALORLCTO");
            double vlDoc = 0;
            if (!ValorNulo(total))
                for (const char *col : {"BASECALC", "LF_ISENCAO", "LF_NAOINCI", "LF_BASEREDUZIDA", "LF_OUTRAS", "LF_DIFERIM", pag ? "LF_SUBTRIB" : "LF_SUBSTRB",
                                        "LF_SUSPENS"})
                    vlDoc += N(*d, col);
            // The goods without the IPI, except for the part in IPIDESPINC, which stays in. A
            // total of 1050.00 with IPI of 50.00, 10.00 of it in IPIDESPINC, gives 1010.00.
            const double merc = ValorNulo(total) ? 0.0 : total - (N(*d, "IPI") - N(*d, "IPIDESPINC"));
            const QDate datmov = D(*docs, "DATMOV");
            QString pgto = QStringLiteral("0");
            if (!T(*d, "FATURA").isEmpty() || N(*d, "PARCELAS") > 0)
                pgto = QStringLiteral("1");
            else if (T(*d, "SITPGTO") == u"I")
                pgto = datmov >= QDate(2012, 7, 1) ? QStringLiteral("2") : QStringLiteral("9");
            const bool transferenciaRecebida = !pag && transferencia && !saida && Em(T(*docs, "Aplicacao"), {"C", "A"});
            const QString cstDoc = T(*d, "CST_ICMS");
            // On a payable note the substitution amounts count only when both the ICMS code and
            // the CFOP call for them; otherwise zeros are written. A receivable note always shows
            // its base, and its tax comes from one of two columns depending on the code or on its
            // being a return.
            const bool stPag = Em(cstDoc, {"10", "30", "70"}) && Em(T(*d, "CODFIS"), {"1603", "2603"});
            const QString baseST = pag ? (stPag ? Numero(N(*d, "BASESTRIB")) : QStringLiteral("0")) : Numero(N(*d, "BASESTRIB"));
            const QString icmsST = pag ? (stPag ? Numero(N(*d, "ICMSSTRIB")) : QStringLiteral("0"))
                                       : Numero(Em(cstDoc, {"10", "30", "70"}) || tipo == QString::fromUtf8("Devolução") ? N(*d, "ICMSSTRIB") : N(*d, "ICMSSTINC"));
            // PIS and COFINS when not stored, at the branch's rates (non-cumulative unless told otherwise)
            const bool naoCumulativo = PISCOFINSNaoCumulativo(g.Filial(QString::fromUtf8("CálculoPISCOFINS")));
            const double basePis = N(*d, "Base PIS");
            // The stored value is used if it is positive, and otherwise the base times the
            // branch's rate. On a base of 1000.00 the non-cumulative regime gives 16.50 and 76.00,
            // and the cumulative one 6.50 and 30.00. With no base the result is zero.
            const double vPis = ValorPositivo(N(*d, "PIS")) ? N(*d, "PIS") : basePis * (naoCumulativo ? 1.65 : 0.65) / 100.0;
            const double vCofins = ValorPositivo(N(*d, "COFINS")) ? N(*d, "COFINS") : basePis * (naoCumulativo ? 7.6 : 3.0) / 100.0;
            c << sped::Data(datmov) << Numero(vlDoc) << pgto << Numero(N(*d, "DESCINC")) << Numero(N(*d, "DescontoNaoIncluso")) << Numero(merc)
              << IndicadorDoFrete(V(*d, "RESPFRETE"), D(*d, "DATAEMI")) << Numero(N(*d, "FRETE")) << Numero(N(*d, "SEGURO"))
              << Numero(N(*d, "DESPESAS")) << (transferenciaRecebida ? QStringLiteral("0") : Numero(N(*d, "BASECALC")))
              << (transferenciaRecebida ? QStringLiteral("0") : Numero(N(*d, "ICM")));
            // A consumer note leaves these seven fields blank. The other notes fill five and leave
            // the last two blank, so both ways add seven values and complete the 28.
            if (nfce)
                c << QStringList(7);
            else
                c << baseST << icmsST << Numero(N(*d, "IPI")) << Numero(vPis) << Numero(vCofins) << QString() << QString();
            // Compared with the tolerance instead of zero, so that a tiny negative rest from
            // adding decimals is not reported as a negative note.
            if (vlDoc < -ToleranciaValor)
                g.OcorrenciaDoArquivo(QString::fromUtf8("A nota %1 tem valor negativo.").arg(T(*d, "NUMDOC")));
            w.Registro(QStringLiteral("C100"), c);
        }
        // C101: the DIFAL and FCP of an interstate sale to a final consumer
        if (!pag) {
            TCursorDasNotas &r = leituras.difal;
            double fcp = 0, rem = 0, dest = 0;
            // Each item's share is rounded before it is added, so the totals match the items taken
            // one by one. The record is left out when the three sums are all zero.
            for (r.Ir(numint); r.Em(numint); r.Proximo()) {
                const double q = N(*r, "QTDE");
                fcp += ArredondarCasas(q * N(*r, "ICMSFCPUFDest"), 2);
                rem += ArredondarCasas(q * N(*r, "ICMSUFRemet"), 2);
                dest += ArredondarCasas(q * N(*r, "ICMSUFDest"), 2);
            }
            if (ValorPositivo(fcp) || ValorPositivo(dest) || ValorPositivo(rem))
                w.Registro(QStringLiteral("C101"), {Numero(fcp), Numero(dest), Numero(rem)});
        }
        TNotaDoC100 nota{g, tabela, numint, *d, c, leituras};
        for (const auto escrever : EscritoresDoC100())
            escrever(nota);
        // Called after the complements and before C190, which keeps the records in their order in
        // the file. It advances the cursors of fiscal rows and items, which the rest of this loop
        // does not use.
        EscreverItens(g, tabela, numint, *d, saida, leituras);
        // C190: the document's fiscal rows by CST, CFOP and rate
        {
            TCursorDasNotas &r = leituras.analiticos;
            for (r.Ir(numint); r.Em(numint); r.Proximo()) {
                QStringList l = {T(*r, "CST"), T(*r, "CODFIS"), NV(*r, "AliqICMS", 4), NV(*r, "OPR"), NV(*r, "BASE"), NV(*r, "ICMS"), NV(*r, "BST"),
                                 NV(*r, "IST"), NV(*r, "RED"), NV(*r, "IPI")};
                // The code and the ten values above are fields 1 to 11, so the twelfth exists only
                // in some layouts and is sent blank.
                if (CampoExiste(QStringLiteral("C190"), 12, inicio))
                    l << QString();
                w.Registro(QStringLiteral("C190"), l);
            }
        }
        // C195 and C197: the document's fiscal observations and their adjustments
        if (Em(modelo, {"01", "1B", "55", "65"})) {
            // the note's observation rows, in the order C195 lists them
            struct TLinhaDaObservacao {
                QString obs, complemento;
                qint64 id = 0;
                QStringList c197;
                QString item;
            };
            // The rows are copied out of the cursor because they are gone through twice, once for
            // the observations and again for the adjustments of each, and the cursor cannot go
            // back.
            std::vector<TLinhaDaObservacao> linhas;
            TCursorDasNotas &r = leituras.observacoes;
            for (r.Ir(numint); r.Em(numint); r.Proximo())
                linhas.push_back({T(*r, "Observação"), T(*r, "ComplementoObservação"), (*r).fieldByName(QStringLiteral("ID")).asLargeInt(),
                                  {T(*r, "CodAjuste"), T(*r, "ComplementoAjuste"), T(*r, "ItemNumref"), NV(*r, "BaseICMS"), NV(*r, "AlíquotaICMS", 4),
                                   NV(*r, "ValorICMS"), NV(*r, "ValorOutros")},
                                  T(*r, "ItemNumref")});
            // The pairs of observation and complement already written. Several rows with the same
            // pair give one C195, and the adjustments they carry are written under it.
            std::vector<std::pair<QString, QString>> feitos;
            for (const TLinhaDaObservacao &l : linhas) {
                const auto par = std::make_pair(l.obs, l.complemento);
                if (std::find(feitos.begin(), feitos.end(), par) != feitos.end())
                    continue;
                feitos.push_back(par);
                w.Registro(QStringLiteral("C195"), {l.obs, l.complemento});
                g.Coletor().Observacoes.insert(l.obs);
                // every adjustment of the observation's code, in the order they were typed
                std::vector<const TLinhaDaObservacao *> ajustes;
                for (const TLinhaDaObservacao &a : linhas)
                    if (a.obs.compare(l.obs, Qt::CaseInsensitive) == 0)
                        ajustes.push_back(&a);
                // The cursor delivers the rows sorted by observation and complement, so the typing
                // order has to be restored by ID.
                std::stable_sort(ajustes.begin(), ajustes.end(), [](const auto *a, const auto *b) { return a->id < b->id; });
                for (const TLinhaDaObservacao *a : ajustes) {
                    if (!a->item.isEmpty())
                        g.Coletor().Item(a->item);
                    w.Registro(QStringLiteral("C197"), a->c197);
                }
            }
        }
    }
}

// --- block H ---------------------------------------------------------------------------------

// Stock in another company's hands, or another company's in the branch's, names that company.
void OcorrenciaDoPossuidor(TGeracaoEFD &g, const QString &registro, const QString &numref, const QString &posse, const QString &numcad)
{
    // Indicator 0 is the branch's own stock in its own places, where no other company is expected.
    // The function only reports: the caller writes its line with the participant blank.
    if (IndicadorDaPosse(posse) != u"0" && numcad.trimmed().isEmpty())
        g.OcorrenciaDoArquivo(QString::fromUtf8("A linha %2 do produto %1 não tem participante: o seu local não tem a empresa responsável.").arg(numref, registro));
}

// H005 with the inventory's day and total, one H010 per holder and product when the total is
// above zero.
void EscreverInventario(TGeracaoEFD &g)
{
    // The phase is announced before the option is tested, because Montar calls this function for a
    // block without data too, and the progress shown then passes through the same phases.
    g.Acompanhamento().Fase(FasesDaGeracao()[8]);
    if (!g.Opcoes().Inventario)
        return;
    TEscritorSped &w = g.Linhas();
    const QDate inicio = g.Opcoes().DataIni;
    auto total = g.Consulta(QStringLiteral("select coalesce(sum(Valortotal), 0) as VL_INV from #EFDInventario"));
    const double vlInv = total->field(0).asFloat();
    QStringList h005 = {sped::Data(DataDoInventario(inicio)), Numero(vlInv)};
    if (CampoExiste(QStringLiteral("H005"), 4, inicio))
        h005 << QStringLiteral("01");
    w.Registro(QStringLiteral("H005"), h005);
    // An inventory without value has its H005 with the total of zero and no product lines. The
    // small limit stops a rounding remainder from counting as a value.
    if (!(vlInv > 0.0000004))
        return;
    auto r = g.Consulta(QStringLiteral("select i.NUMREF, r.UNIDADE, i.ESTOQUE, i.Valortotal, i.POSSE, i.NUMCAD, coalesce(c1.CODCTA, c2.CODCTA) as CONTA "
                                       "from #EFDInventario i left join REF r on r.NUMREF = i.NUMREF "
                                       "left join EVENTO c1 on c1.CONTAEV = r.CategoriaDeCusto left join EVENTO c2 on c2.CONTAEV = r.CONTAEV "
                                       "order by i.POSSE, i.NUMREF, coalesce(i.NUMCAD, 0)"));
    for (; !r->eof(); r->next()) {
        g.Acompanhamento().Item();
        const double q = N(*r, "ESTOQUE"), valor = N(*r, "Valortotal");
        const QString numref = T(*r, "NUMREF"), numcad = T(*r, "NUMCAD");
        // The unit value is derived from the line's total, so that it follows the total already
        // rounded to cents: 10.00 for 3 units gives 3.333333. A quantity that is not positive
        // gives zero instead of a division by zero.
        QStringList l = {numref, T(*r, "UNIDADE"), Numero(q, 3), Numero(ValorPositivo(q) ? valor / q : 0.0, 6), Numero(valor),
                         IndicadorDaPosse(T(*r, "POSSE")), numcad, QString(), T(*r, "CONTA")};
        if (CampoExiste(QStringLiteral("H010"), 11, inicio))
            l << Numero(valor);
        // What the line mentions is noted for block 0, which writes the matching items, units and
        // participants.
        g.Coletor().Item(numref, T(*r, "UNIDADE"));
        g.Coletor().Participante(numcad);
        OcorrenciaDoPossuidor(g, QStringLiteral("H010"), numref, T(*r, "POSSE"), numcad);
        if (!T(*r, "CONTA").isEmpty())
            g.Coletor().Contas.insert(T(*r, "CONTA"));
        w.Registro(QStringLiteral("H010"), l);
    }
}

// --- block K ---------------------------------------------------------------------------------

// The production orders of the period: an order whose dates overlap the period at one of the
// branch's places; what it produced and consumed from the period's documents only, components
// left out. One produced product gives K230 with its K235 by day and product, several K290 with
// K291 and K292.
void EscreverOrdensDeProducao(TGeracaoEFD &g)
{
    // The production tables are optional in a database. If any of the three is missing there are
    // no orders to write, and the queries below, which would fail, are not reached.
    const db::Catalog catalogo(g.Conexao());
    for (const char *t : {"BlocoK", "EntradasBlocoK", "SaidasBlocoK"})
        if (!catalogo.findTable(QString::fromUtf8(t)))
            return;
    TEscritorSped &w = g.Linhas();
    const TOpcoesEFD &o = g.Opcoes();
    const std::vector<std::pair<QString, QVariant>> periodo = {{QStringLiteral("Inicio"), Dia(o.DataIni)},
                                                               {QStringLiteral("Fim"), Dia(o.DataFim.addDays(1))},
                                                               {QStringLiteral("Filial"), o.Filial.trimmed()}};
    // An order overlaps the period when it begins before the period is over and has not ended
    // before it starts; one without an end date is still open. An order from 20 January to 10
    // February therefore appears in both months.
    auto ordens = g.Consulta(QStringLiteral("select k.id, k.DataIni, k.DataFim from BlocoK k where k.DataIni < :Fim "
                                            "and (k.DataFim is null or k.DataFim >= :Inicio) "
                                            "and k.Local in (select LOCAL from LOCAL where FILIAL = :Filial) order by k.DataIni, k.id"),
                             periodo);
    // The documents are limited to the period as well, because an order that spans two months must
    // report in each just what was produced in it. The unit is taken with max because the grouping
    // is by product and each product has one unit.
    const QString produzidos = QStringLiteral(
        "select i.NUMREF, max(r.UNIDADE) as UNIDADE, sum(i.QTDE) as QTDE from EntradasBlocoK e inner join DOCPAG d on d.NUMINT = e.Numint "
        "inner join DOCPAGIT i on i.NUMINT = d.NUMINT left join REF r on r.NUMREF = i.NUMREF "
        "where e.idBlocoK = :Id and coalesce(i.Componente, 'N') <> 'S' and d.DATENT >= :Inicio and d.DATENT < :Fim "
        "group by i.NUMREF order by i.NUMREF");
    // One text for two uses. By day, the exit date joins the selection, the grouping and the
    // order, as K235 needs it; otherwise the amounts are summed for the whole period, as for K292.
    const auto consumidos = [](bool porDia) {
        return QStringLiteral("select %1i.NUMREF, max(r.UNIDADE) as UNIDADE, sum(i.QTDE) as QTDE from SaidasBlocoK s "
                              "inner join DOCREC d on d.NUMINT = s.Numint inner join DOCRECIT i on i.NUMINT = d.NUMINT left join REF r on r.NUMREF = i.NUMREF "
                              "where s.idBlocoK = :Id and coalesce(i.Componente, 'N') <> 'S' and d.DATSAI >= :Inicio and d.DATSAI < :Fim "
                              "group by %2i.NUMREF order by %2i.NUMREF")
            .arg(porDia ? QStringLiteral("d.DATSAI, ") : QString(), porDia ? QStringLiteral("d.DATSAI, ") : QString());
    };
    struct Linha {
        QString data, numref, qtde;
    };
    struct Ordem {
        QString id, dtIni, dtFin;
        std::vector<std::pair<QString, QVariant>> parametros;
        std::vector<Linha> entradas;
    };
    // Runs one of the two statements for an order and returns ready lines, noting each product for
    // block 0. It needs the order's parameters in place, the Id among them.
    const auto ler = [&g](const QString &sql, const Ordem &ordem, bool porDia) {
        // by day and product: exits at two hours of one day are one line
        std::map<std::pair<QDate, qint64>, double> somas;
        std::vector<Linha> l;
        auto d = g.Consulta(sql, ordem.parametros);
        for (; !d->eof(); d->next()) {
            g.Coletor().Item(T(*d, "NUMREF"), T(*d, "UNIDADE"));
            // The database groups by the full date and time, and D reduces it to the day. Exits of
            // 2 and 3 units of one product at 08:00 and 15:00 are thus added in the map and give
            // one line of 5.000. The map also leaves the lines sorted by day and product.
            if (porDia)
                somas[{D(*d, "DATSAI"), d->fieldByName(QStringLiteral("NUMREF")).asLargeInt()}] += N(*d, "QTDE");
            else
                l.push_back({QString(), T(*d, "NUMREF"), NV(*d, "QTDE", 3)});
        }
        for (const auto &[chave, qtde] : somas)
            l.push_back({sped::Data(chave.first), QString::number(chave.second), Numero(qtde, 3)});
        return l;
    };
    // The orders are all read before any is written, because the number of products decides which
    // group of records an order belongs to, and the first group must be complete before the second
    // begins. An order that produced nothing in the period is not kept.
    std::vector<Ordem> lidas;
    for (; !ordens->eof(); ordens->next()) {
        g.Acompanhamento().Item();
        Ordem ordem;
        ordem.parametros = periodo;
        ordem.parametros.emplace_back(QStringLiteral("Id"), ordens->fieldByName(QStringLiteral("id")).asLargeInt());
        ordem.id = T(*ordens, "id");
        const QDate fim = D(*ordens, "DataFim");
        // an order still open at the period's end has no end date yet
        ordem.dtIni = sped::Data(D(*ordens, "DataIni"));
        // An end date after the period is left blank, since at the end of the period the order was
        // still running.
        ordem.dtFin = fim.isValid() && fim <= o.DataFim ? sped::Data(fim) : QString();
        ordem.entradas = ler(produzidos, ordem, false);
        if (!ordem.entradas.empty())
            lidas.push_back(std::move(ordem));
    }
    // the orders of one product first, then those of several
    for (const Ordem &ordem : lidas) {
        if (ordem.entradas.size() != 1)
            continue;
        w.Registro(QStringLiteral("K230"), {ordem.dtIni, ordem.dtFin, ordem.id, ordem.entradas.front().numref, ordem.entradas.front().qtde});
        // What was consumed is read only when the order is written, and each order is written
        // once, in one of the two loops.
        for (const Linha &s : ler(consumidos(true), ordem, true))
            w.Registro(QStringLiteral("K235"), {s.data, s.numref, s.qtde, QString()});
    }
    for (const Ordem &ordem : lidas) {
        // Orders without products were left out when reading, so those that pass this test have
        // two or more.
        if (ordem.entradas.size() == 1)
            continue;
        w.Registro(QStringLiteral("K290"), {ordem.dtIni, ordem.dtFin, ordem.id});
        for (const Linha &e : ordem.entradas)
            w.Registro(QStringLiteral("K291"), {e.numref, e.qtde});
        for (const Linha &s : ler(consumidos(false), ordem, false))
            w.Registro(QStringLiteral("K292"), {s.numref, s.qtde});
    }
}

void EscreverBlocoK(TGeracaoEFD &g)
{
    const TOpcoesEFD &o = g.Opcoes();
    g.Acompanhamento().Fase(FasesDaGeracao()[9]);
    // Montar calls this function even when the block was not requested. The K200 table is created
    // only under the same option, so the queries below would have no table to read.
    if (!o.BlocoK)
        return;
    TEscritorSped &w = g.Linhas();
    // The record exists from a certain layout on. The value 2 announces that just the stock of
    // K200 is given, and it must agree with the ApenasK200 test at the end, which leaves out the
    // production orders.
    if (TemK010(o.DataIni))
        w.Registro(QStringLiteral("K010"), {o.ApenasK200 ? QStringLiteral("2") : QStringLiteral("1")});
    w.Registro(QStringLiteral("K100"), {sped::Data(o.DataIni), sped::Data(o.DataFim)});
    auto r = g.Consulta(QStringLiteral("select k.DATA, k.NUMREF, r.UNIDADE, k.ESTOQUE, k.POSSE, k.NUMCAD from #EFDK200 k "
                                       "left join REF r on r.NUMREF = k.NUMREF order by k.POSSE, k.NUMREF, coalesce(k.NUMCAD, 0)"));
    for (; !r->eof(); r->next()) {
        g.Acompanhamento().Item();
        g.Coletor().Item(T(*r, "NUMREF"), T(*r, "UNIDADE"));
        g.Coletor().Participante(T(*r, "NUMCAD"));
        OcorrenciaDoPossuidor(g, QStringLiteral("K200"), T(*r, "NUMREF"), T(*r, "POSSE"), T(*r, "NUMCAD"));
        w.Registro(QStringLiteral("K200"),
                   {sped::Data(D(*r, "DATA")), T(*r, "NUMREF"), NV(*r, "ESTOQUE", 3), IndicadorDaPosse(T(*r, "POSSE")), T(*r, "NUMCAD")});
    }
    if (!o.ApenasK200)
        EscreverOrdensDeProducao(g);
}

// --- block E ---------------------------------------------------------------------------------

void EscreverApuracao(TGeracaoEFD &g)
{
    // Writes the ICMS assessment of the branch's own operations: E110 with the totals, then the
    // adjustments and obligations that explain them. The debits and credits come from the work
    // table, and the adjustments from the documents' observations and from the stored assessment.
    TEscritorSped &w = g.Linhas();
    const TOpcoesEFD &o = g.Opcoes();
    g.Acompanhamento().Fase(FasesDaGeracao()[6]);
    w.Registro(QStringLiteral("E100"), {sped::Data(o.DataIni), sped::Data(o.DataFim)});
    // debits and credits of the period's fiscal rows, in cents
    // a cancelled or denied document's tax is neither a debit nor a credit
    auto r = g.Consulta(QString::fromUtf8("select Movimento, CODFIS, ICM from #EFD where [Situação] = 'Ativo' and ModFiscal in (") + TodosOsModelos()
                        + QStringLiteral(")"));
    qint64 debitos = 0, creditos = 0;
    for (; !r->eof(); r->next()) {
        const qint64 icm = EmCentavos(N(*r, "ICM"));
        const bool saida = T(*r, "Movimento") == QString::fromUtf8("Saída");
        const QString cfop = T(*r, "CODFIS");
        // Exits are debits and entries are credits, with one exception on each side: an exit under
        // CFOP 5605 adds to the credits and an entry under 1605 to the debits. A row of 180.00
        // under 5605 thus raises creditos by 18000 cents.
        if ((saida && cfop != u"5605") || (!saida && cfop == u"1605"))
            debitos += icm;
        else
            creditos += icm;
    }
    // The adjustments summed by class, in cents. Reading a class that received nothing creates it
    // with zero, so E110 can use every class without testing for it.
    std::map<TClasseDoAjuste, qint64> somas;
    // each observation row of an active document once, however many fiscal rows its document has
    for (const auto &[tabela, obs] : {std::pair{"DOCPAG", "[ObservaçãoFiscalPAG]"}, std::pair{"DOCREC", "[ObservaçãoFiscalREC]"}}) {
        auto a = g.Consulta(QString::fromUtf8("select o.ID, o.CodAjuste, o.ValorICMS from %O% o where o.CodAjuste is not null and o.NUMINT in "
                                              "(select Numint from #EFD where Tabela = :Tabela and [Situação] = 'Ativo') order by o.ID")
                                .replace(QStringLiteral("%O%"), QString::fromUtf8(obs)),
                            {{QStringLiteral("Tabela"), QString::fromUtf8(tabela)}});
        for (; !a->eof(); a->next())
            somas[ClasseDoAjusteDoDocumento(T(*a, "CodAjuste"))] += EmCentavos(N(*a, "ValorICMS"));
    }
    const TApuracaoDoPeriodo apuracao = g.Apuracao().value_or(TApuracaoDoPeriodo{});
    // The stored assessment's adjustments join the same sums as the documents', but their codes
    // are classified by a different function. Passing a code to the wrong one could put its value
    // in another field of E110.
    for (const TAjusteDaApuracao &aj : apuracao.Ajustes)
        somas[ClasseDoAjusteDaApuracao(aj.CodAjuste)] += EmCentavos(aj.ValorAjuste);
    using C = TClasseDoAjuste;
    const qint64 saldoAnterior = EmCentavos(apuracao.SaldoCredorAnterior);
    // The parameters are all of the same type, so a swapped pair would compile and give a wrong
    // balance without warning: debits and what adds to them come first, then credits and what adds
    // to them, then the earlier credit and the deductions.
    const TSaldosE110 s = SaldosE110(debitos, somas[C::AjustesDeb], somas[C::TotalAjusteDeb], somas[C::EstornosCred], creditos, somas[C::AjustesCred],
                                     somas[C::TotalAjusteCred], somas[C::EstornosDeb], saldoAnterior, somas[C::Deducoes]);
    w.Registro(QStringLiteral("E110"), {Centavos(debitos), Centavos(somas[C::AjustesDeb]), Centavos(somas[C::TotalAjusteDeb]), Centavos(somas[C::EstornosCred]),
                                        Centavos(creditos), Centavos(somas[C::AjustesCred]), Centavos(somas[C::TotalAjusteCred]),
                                        Centavos(somas[C::EstornosDeb]), Centavos(saldoAnterior), Centavos(s.saldo), Centavos(somas[C::Deducoes]),
                                        Centavos(s.aRecolher), Centavos(s.credorATransportar), Centavos(somas[C::DebEspeciais])});
    for (const qint64 v : {debitos, creditos, saldoAnterior})
        if (v < 0)
            g.OcorrenciaDoArquivo(QString::fromUtf8("A apuração do ICMS tem um total negativo."));
    // SaldosE110 raises a negative amount due to zero, so the excess has to be detected here from
    // the balance. With a balance of 30000 and deductions of 40000 the record says 0 due, and this
    // occurrence explains why.
    if (s.saldo - somas[C::Deducoes] < 0)
        g.OcorrenciaDoArquivo(QString::fromUtf8("As deduções da apuração do ICMS excedem o saldo devedor."));
    // Each adjustment is followed at once by its own processes and documents, because the position
    // in the file is what ties E112 and E113 to their E111.
    for (const TAjusteDaApuracao &aj : apuracao.Ajustes) {
        w.Registro(QStringLiteral("E111"), {aj.CodAjuste, aj.ComplementoAjuste, Numero(aj.ValorAjuste)});
        for (const TProcessoDoAjuste &p : aj.Processos)
            w.Registro(QStringLiteral("E112"), {p.NumeroDA, p.NumeroProc, p.Origem, p.DescricaoProcesso, p.DescricaoComplementar});
        for (const TDocumentoDoAjuste &d : aj.Documentos) {
            // The issuer, and the item when there is one, are noted so that block 0 describes
            // them. The item is noted without a unit, since the adjustment does not name one.
            g.Coletor().Participante(d.NumEmitente.toString());
            if (!d.ItemNumref.isNull())
                g.Coletor().Item(d.ItemNumref.toString());
            QStringList l = {d.NumEmitente.toString(), d.CodDocFiscal, d.Serie, d.Subserie.toString(), d.Numero.toString(), sped::Data(d.Emissao),
                             d.ItemNumref.toString(), Numero(d.ValorAjuste)};
            if (CampoExiste(QStringLiteral("E113"), 10, o.DataIni))
                l << d.ChaveDocE;
            w.Registro(QStringLiteral("E113"), l);
        }
    }
    for (const TValorDeclaratorio &v : apuracao.ValoresDeclaratorios)
        w.Registro(QStringLiteral("E115"), {v.CodInfoAdicional, Numero(v.Valor), v.DescricaoComplementar});
    for (const TObrigacaoARecolher &ob : apuracao.Obrigacoes) {
        // The origin and the description belong to a process, so without a process number they are
        // left blank even if stored.
        const bool processo = !ob.NumeroProc.isEmpty();
        QStringList l = {ob.CodOR, Numero(ob.ValorOR), sped::Data(ob.Vencimento), ob.CodReceita, ob.NumeroProc, processo ? ob.Origem : QString(),
                         processo ? ob.DescricaoProcesso : QString(), ob.DescricaoComplementar};
        if (CampoExiste(QStringLiteral("E116"), 10, o.DataIni))
            l << ob.MesReferencia;
        w.Registro(QStringLiteral("E116"), l);
    }
}

}

// The blocks in file order, each with its code and five functions: whether it exists, its check,
// its preparation, whether it has data, and its writer. An empty function has a meaning of its
// own: the block always exists, has nothing to check or prepare, has no data, or writes nothing
// between opening and closing. Block B uses the last two. A new block is added here, at its place
// in the file.
const std::vector<BlocoEFD> &BlocosEFD()
{
    // Makes a test for blocks that exist from a certain date on. The returned function keeps
    // copies of the date and the flag, because it is called long after this one has ended. With
    // inclusive true, a period that starts on the very day already has the block.
    const auto desde = [](QDate d, bool inclusive) {
        return [d, inclusive](const TGeracaoEFD &g) { return inclusive ? g.Opcoes().DataIni >= d : g.Opcoes().DataIni > d; };
    };
    static const std::vector<BlocoEFD> blocos = {
        {QStringLiteral("B"), desde(QDate(2019, 1, 1), true), {}, {}, {}, {}},
        {QStringLiteral("C"), {}, {}, {}, [](TGeracaoEFD &g) { return TemNotas(g) || TemNotasDeConsumidor(g) || TemCuponsFiscais(g) || TemContasDeConsumo(g); },
         [](TGeracaoEFD &g) {
             // The order of the calls is the order of the records within the block. Each writer is
             // called whatever made the block have data, so each one has to accept a period
             // without documents of its kind.
             EscreverNotas(g);
             EscreverNotasDeConsumidor(g);
             EscreverCuponsFiscais(g);
             EscreverContasDeConsumo(g);
         }},
        {QStringLiteral("D"), {}, {}, {}, TemDocumentosDoBlocoD, EscreverBlocoD},
        {QStringLiteral("E"),
         {},
         [](TGeracaoEFD &g) { return g.Apuracao() ? QString() : RecusasDaGeracao()[2]; },
         {},
         [](TGeracaoEFD &) { return true; },
         [](TGeracaoEFD &g) {
             // The own operations come first and the other assessments after them, in the order
             // their records take in the block.
             EscreverApuracao(g);
             EscreverApuracaoST(g);
             EscreverApuracaoDifal(g);
             EscreverApuracaoIPI(g);
         }},
        {QStringLiteral("G"), desde(QDate(2011, 1, 1), true), VerificarApuracaoCIAP, {}, TemBlocoG, EscreverBlocoG},
        {QStringLiteral("H"), {}, {}, {}, [](TGeracaoEFD &g) { return g.Opcoes().Inventario; }, EscreverInventario},
        {QStringLiteral("K"), [](const TGeracaoEFD &g) { return TemBlocoK(g.Opcoes().DataIni); }, {}, {}, [](TGeracaoEFD &g) { return g.Opcoes().BlocoK; },
         EscreverBlocoK},
        {QStringLiteral("1"), {}, VerificarSubApuracao, {}, TemBloco1, EscreverBloco1},
    };
    return blocos;
}

}

namespace fiscal::efd {

// Runs the whole export and reports how it ended. Refusals and a file not accepted come back as an
// outcome with a message, while a database error leaves as an exception. The callback receives the
// occurrences and decides whether the file is saved in spite of them.
TResultadoEFD ExecutarExportacaoEFD(db::Connection &conexao, const TOpcoesEFD &opcoes, TAcompanhamentoEFD *acompanhamento,
                                    const std::function<bool(const QStringList &)> &gravarComOcorrencias)
{
    TResultadoEFD r;
    TGeracaoEFD g(conexao, opcoes, acompanhamento);
    r.mensagem = g.Verificar();
    if (!r.mensagem.isEmpty()) {
        r.desfecho = TDesfechoEFD::Recusado;
        return r;
    }
    // a database error or a cancel leaves here with no file; the work table goes with the run
    g.Preparar();
    g.Montar();
    // The tables are dropped before the occurrences are shown, so they do not stay in the database
    // while someone decides. A failure to drop them surfaces here, whereas the destructor would
    // hide it.
    g.ApagarTabelaDeTrabalho();
    r.ocorrencias = g.Ocorrencias();
    const QString nome = opcoes.Arquivo.trimmed();
    if (g.TemOcorrencias()) {
        // Without a callback there is nobody to accept the occurrences, so the answer is no: the
        // file is not saved and no CIAP document is marked.
        if (!gravarComOcorrencias || !gravarComOcorrencias(r.ocorrencias)) {
            r.desfecho = TDesfechoEFD::NaoGerado;
            r.mensagem = QString::fromUtf8("Arquivo '%1' não foi gerado pois existem erros de validação").arg(nome);
            return r;
        }
        // Saved first and marked afterwards: if the saving fails, the exception skips the marks,
        // and the entry documents are not shown as presented in a file that does not exist.
        g.Salvar();
        g.CarimbarDocumentosDoCIAP();
        r.desfecho = TDesfechoEFD::GeradoComErros;
        r.mensagem = QString::fromUtf8("Arquivo '%1' foi gerado com erros de validação").arg(nome);
        return r;
    }
    // With no occurrences nothing has to be asked, and the same order of saving before marking
    // applies.
    g.Salvar();
    g.CarimbarDocumentosDoCIAP();
    r.desfecho = TDesfechoEFD::Gerado;
    r.mensagem = QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(nome);
    return r;
}

}
