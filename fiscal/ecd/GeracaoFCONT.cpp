/*
 * Builds the FCONT file in two generations, first and 2010, from options the caller has filled in.
 * ExecutarExportacaoFCONT drives the run: it checks the options, then calls Coletar, Montar and
 * Salvar in that order. Coletar reads the database through preparacao_ into member lists, Montar
 * turns those lists into records held by escritor_, and Salvar writes them to disk. Messages
 * gather in ocorrencias_ during both reading and assembly; they do not stop the file, but they
 * change the outcome reported. The generation is tested again at each step, so a change to one
 * layout has to be followed through reading, record lists and block writers.
 */
#include "fiscal/ecd/GeracaoFCONT.h"

#include "fiscal/ecd/TabelasECD.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/os/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdlib>

namespace fiscal::ecd {

namespace {

// Decodes the literals as UTF-8, which the accented items of the lists below depend on.
QStringList ListaFCONT(std::initializer_list<const char *> itens)
{
    QStringList l;
    for (const char *i : itens)
        l << QString::fromUtf8(i);
    return l;
}

// Drops the sign, so -1050 and 1050 cents give the same text. Callers write the debit or credit
// side in a field of its own next to it.
QString AbsolutoFCONT(qint64 centavos)
{
    return sped::Centavos(std::llabs(centavos));
}

// The first character of a combo's text as the bookkeeping type: 0 when it is not a digit.
int EscrituracaoFCONT(const QString &texto)
{
    // "1 - Retificadora" gives 1. The empty test has to come first because at(0) needs a
    // character; empty text therefore counts the same as "0 - Original".
    return !texto.isEmpty() && texto.at(0).isDigit() ? texto.at(0).digitValue() : 0;
}

}

const QStringList &ItensDoInicioFCONT()
{
    // Built on first use and kept for the whole program, so the returned reference stays valid.
    // The digit that starts each item equals its position in the list.
    static const QStringList l = ListaFCONT({"0 - Início no primeiro dia do ano", "1 - Cisão/fusão ou remanescente de cisão ou realizou Incorporação",
                                             "2 - Início da obrigatoriedade da entrega da FCONT no curso do ano-calendário"});
    return l;
}

const QStringList &ItensDaEscrituracaoFCONT()
{
    // EscrituracaoFCONT reads the leading digit of these texts back for block M, so a reworded
    // item must still start with its digit.
    static const QStringList l = ListaFCONT({"0 - Original", "1 - Retificadora"});
    return l;
}

const QStringList &ItensDoIndicadorFCONT()
{
    // Block M writes just the first letter of the chosen item, C or D, so that letter has to stay
    // in front.
    static const QStringList l = ListaFCONT({"C - Lucro", "D - Prejuízo"});
    return l;
}

const QStringList &ChavesDasOpcoesFCONT(TGeracaoDoFCONT geracao)
{
    static const QStringList todas = [] {
        QStringList l = ListaFCONT({"edtDataInicial->Date", "edtDataFinal->Date", "edtContaCC->Text", "edtFinalidade->Text", "edtOrdem->Text",
                                    "edtArquivamento->Date", "edtNIRE->Text", "edtContabilista->Text", "edtCRC->Text", "edtResponsavel->Text",
                                    "edtTipo->Text", "edtNomedoArquivo->Text", "rdgApuracao.ItemIndex", "cbxSituacao->Text", "cbxInicio->ItemIndex"});
        // Adds sixteen keys, four fields for each of four rows, running from
        // edtEscrituracao1->Text to edtIndicador4->Text. With the fifteen above they make 31.
        for (const char *campo : {"edtEscrituracao", "edtRecibo", "edtResultado", "edtIndicador"})
            for (int i = 1; i <= 4; ++i)
                l << QStringLiteral("%1%2->Text").arg(QString::fromLatin1(campo)).arg(i);
        return l;
    }();
    // Derived from the list above, which is initialised first, so a key added there reaches both
    // generations. The start indicator is taken out because the 2010 record 0000 does not carry
    // it.
    static const QStringList de2010 = [] {
        QStringList l = todas;
        l.removeAll(QStringLiteral("cbxInicio->ItemIndex"));
        return l;
    }();
    return geracao == TGeracaoDoFCONT::De2010 ? de2010 : todas;
}

// Separate identifiers keep the saved choices of one generation from overwriting those of the
// other.
QString IdentificadorDasOpcoesFCONT(TGeracaoDoFCONT geracao)
{
    return geracao == TGeracaoDoFCONT::De2010 ? QStringLiteral("ExportacaoECDFCONT2010") : QStringLiteral("ExportacaoECDFCONT");
}

// The constructor hands this list to the writer. It has to agree with what the block writers emit:
// 2010 has I100 and no M025, the first generation has M025 and no I100.
const QStringList &RegistrosDo9900FCONT(TGeracaoDoFCONT geracao)
{
    static const QStringList primeira = ListaFCONT({"0000", "0001", "0007", "0990", "I001", "I010", "I030", "I050", "I051", "I150", "I155", "I350",
                                                    "I355", "I990", "J001", "J900", "J930", "J990", "M001", "M020", "M025", "M030", "M990", "9001"});
    static const QStringList de2010 = ListaFCONT({"0000", "0001", "0007", "0990", "I001", "I010", "I030", "I050", "I051", "I100", "I150", "I155",
                                                  "I350", "I355", "I990", "J001", "J900", "J930", "J990", "M001", "M020", "M030", "M990", "9001"});
    return geracao == TGeracaoDoFCONT::De2010 ? de2010 : primeira;
}

// Works on text and integers throughout, so no cent is lost to floating point. "1.234,56" becomes
// "1234.56" and then 1234 * 100 + 56 = 123456.
std::optional<qint64> ResultadoEmCentavos(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    // the amount as the window shows it ("1.234,56"), or with a point for decimals
    if (t.contains(u','))
        t = t.remove(u'.').replace(u',', u'.');
    // At most two decimals are accepted. "1.234" without a comma is therefore refused instead of
    // being guessed as a thousand or as a fraction, and "1,2,3" fails for its second point.
    if (!QRegularExpression(QStringLiteral("^-?\\d+(\\.\\d{1,2})?$")).match(t).hasMatch())
        return std::nullopt;
    // The sign is taken off before the split and put back at the end. In "-0,50" the whole part is
    // 0 and could not carry it; this way the result is -50.
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    const qsizetype ponto = t.indexOf(u'.');
    const QString inteiros = ponto < 0 ? t : t.left(ponto);
    const QString centavos = ponto < 0 ? QString() : t.mid(ponto + 1);
    // Fifteen digits times 100 stay far below the limit of qint64, so the multiplication below
    // cannot overflow.
    if (inteiros.size() > 15)
        return std::nullopt;
    // Padding with "00" and cutting to two makes "5" count as 50 cents and a missing decimal part
    // as 0.
    const qint64 c = inteiros.toLongLong() * 100 + (centavos + QStringLiteral("00")).left(2).toLongLong();
    return negativo ? -c : c;
}

// Returns at the first rule broken, so the order of the tests decides which message the user sees.
// The date order and quarter tests rely on the validity test above them.
QString VerificarOpcoesFCONT(const TOpcoesFCONT &o)
{
    const bool de2010 = o.Geracao == TGeracaoDoFCONT::De2010;
    if (!o.DataIni.isValid() || !o.DataFim.isValid() || o.Arquivo.trimmed().isEmpty())
        return de2010 ? QString::fromUtf8("Período e o nome do arquivo devem ser informados")
                      : QString::fromUtf8("Período e nome do arquivo devem ser informados");
    // Equal dates pass: a period of one day is accepted.
    if (o.DataFim < o.DataIni)
        return QString::fromUtf8("A data final não pode ser anterior à data inicial.");
    // the quarters are those of one calendar year: a period cut inside it would open at nothing
    if (o.Apuracao != 0 && (o.DataIni != QDate(o.DataIni.year(), 1, 1) || o.DataFim != QDate(o.DataIni.year(), 12, 31)))
        return QString::fromUtf8("A apuração trimestral pede o período de um ano inteiro, de 01/01 a 31/12.");
    if (!o.Arquivamento.isValid())
        return QString::fromUtf8("A data de arquivamento deve ser informada");
    // An annual run looks at the first row alone, so text left in the other three cannot refuse
    // it. EscreverBlocoM picks its rows by the same test.
    const int linhas = o.Apuracao == 0 ? 1 : 4;
    for (int i = 0; i < linhas; ++i)
        if (!ResultadoEmCentavos(o.Linhas[size_t(i)].Resultado))
            return QString::fromUtf8("O lucro (prejuízo) contábil \"%1\" não é um valor.").arg(o.Linhas[size_t(i)].Resultado.trimmed());
    return {};
}

// The members are initialised in the order the header declares them: opcoes_ must come before
// escritor_ and preparacao_, which read it. Without a progress object from the caller, the pointer
// refers to the member semAcompanhamento_, so later code calls it without a null test. The
// connection is held by reference and must outlive this object.
TGeracaoFCONT::TGeracaoFCONT(db::Connection &conexao, TOpcoesFCONT opcoes, TAcompanhamentoECD *acompanhamento)
    : conexao_(conexao), opcoes_(std::move(opcoes)), acompanhamento_(acompanhamento ? acompanhamento : &semAcompanhamento_),
      escritor_(ListaFCONT({"0", "I", "J", "M", "9"}), RegistrosDo9900FCONT(opcoes_.Geracao)),
      preparacao_(conexao_, opcoes_.DataIni, opcoes_.DataFim, opcoes_.FiltroCC, 0, acompanhamento_)
{
    // The callback captures this, so the object has to stay where it was constructed. A message
    // already listed is not added again, however often the same text comes up.
    escritor_.AoTrocarBarra([this](const QString &registro, const QString &campo) {
        if (const QString o = BarraTrocada(registro, campo); !ocorrencias_.contains(o))
            ocorrencias_ << o;
    });
}

// Linear search by exact code, null when the plan lacks it. The pointer leads into contas_ and
// holds only while that list is left unchanged.
const TContaECD *TGeracaoFCONT::Conta(const QString &codigo) const
{
    for (const TContaECD &c : contas_)
        if (c.Codigo == codigo)
            return &c;
    return nullptr;
}

// Fills every list that Montar reads. It appends to several of them without clearing, so it is
// meant to run once per object.
void TGeracaoFCONT::Coletar()
{
    const bool de2010 = opcoes_.Geracao == TGeracaoDoFCONT::De2010;
    acompanhamento_->Fase(QString::fromUtf8("Criando arquivo temporário..."));
    preparacao_.Preparar();
    const TFuncoesContabeis &f = preparacao_.Funcoes();
    // the signatories first: a number not registered refuses the run before anything is read
    const auto responsavel = preparacao_.Signatario(opcoes_.Responsavel, "responsável legal");
    bool tipoOk = false;
    // The type is parsed as a number and written back from it, so "07" goes out as "7". Empty or
    // non-numeric text ends the run here.
    const int tipo = opcoes_.Tipo.trimmed().toInt(&tipoOk);
    if (!tipoOk)
        throw EErro(QString::fromUtf8("'%1' não é um número válido (qualificação)").arg(opcoes_.Tipo.trimmed()));
    const auto contabilista = preparacao_.Signatario(opcoes_.Contabilista, "contabilista");
    // When both are missing, the message names the responsible person.
    if (!responsavel || !contabilista)
        throw EErro(QString::fromUtf8("O cadastro %1 não existe").arg((!responsavel ? opcoes_.Responsavel : opcoes_.Contabilista).trimmed()));
    // This list and the three below run in parallel: position 0 is the responsible person,
    // position 1 the accountant. EscreverBlocoJ joins them by index, so a signatory added to one
    // has to be added to all four.
    signatarios_ = {*responsavel, *contabilista};
    tiposDosSignatarios_ = {QString::number(tipo), QStringLiteral("900")};
    descricoesDosSignatarios_ = {opcoes_.DescTipo, QStringLiteral("Contabilista")};
    crcDosSignatarios_ = {QString(), opcoes_.CRC};

    const int plano = preparacao_.Plano();
    if (opcoes_.Apuracao == 0) {
        // The annual run is a single period, which gets index 0 in the balances.
        periodos_ = {{opcoes_.DataIni, opcoes_.DataFim, plano}};
    } else {
        const int y = opcoes_.DataIni.year();
        for (int t = 0; t < 4; ++t) {
            // For t = 1 this is 1 April; three months on, less one day, gives 30 June. Each
            // quarter carries the plan in force on its own first day.
            const QDate ini(y, 3 * t + 1, 1);
            periodos_.push_back({ini, ini.addMonths(3).addDays(-1), f.ObterNumeroPlano(ini)});
        }
    }
    cabecalho_ = preparacao_.LerCabecalho();
    contas_ = preparacao_.LerPlanoDeContas();
    preparacao_.LerLancamentos();
    if (de2010) {
        // the cost centres the period's lines name
        db::Dataset c;
        c.setConnection(&conexao_);
        c.setLockType(db::LockType::ReadOnly);
        // The subquery reads the work table of entries, so this has to follow LerLancamentos. The
        // table name is put in by arg because SQL does not take one as a bound parameter.
        c.setSql(QStringLiteral("select LCBA9.CONTACC, LCBA9.A09_DESCST from LCBA9 where LCBA9.CONTACC in (select CONTACC from %1) "
                                "order by LCBA9.CONTACC")
                     .arg(preparacao_.TabelaDeLancamentos()));
        // Code and name are stored flat, one after the other: codes at even positions, names at
        // odd ones. EscreverBlocoI steps through the list in twos.
        for (c.open(); !c.eof(); c.next())
            centrosDeCusto_ << c.field(0).asString().trimmed() << c.field(1).asString().trimmed();
    }

    acompanhamento_->Fase(QString::fromUtf8("Abrindo consultas..."));
    // The opening balance is the balance of the day before: a period from 01/01/2010 takes that of
    // 31/12/2009.
    const std::map<QString, qint64> abertura = f.Saldos(opcoes_.DataIni.addDays(-1), plano, false);

    acompanhamento_->Fase(QString::fromUtf8("Montando balancete..."));
    // Splits the analytic accounts by nature: 01 to 03 go to the trial balance, 04 to the result
    // records. Synthetic accounts and those of other natures join neither list, though they still
    // appear in the plan records.
    std::vector<TContaECD> patrimoniais;
    for (const TContaECD &c : contas_)
        if (c.Analitica() && (c.NaturezaSped == u"01" || c.NaturezaSped == u"02" || c.NaturezaSped == u"03"))
            patrimoniais.push_back(c);
        else if (c.Analitica() && c.NaturezaSped == u"04")
            contasDeResultado_.push_back(c);
    if (de2010) {
        // Messages that Acumular puts here are dropped; this branch does its own check per period
        // below.
        QStringList semUso;
        saldos_ = preparacao_.Acumular(periodos_, patrimoniais, abertura, semUso, false);
        // every unbalanced period is told, and its lines kept for the error file
        for (int p = 0; p < int(periodos_.size()); ++p) {
            // Balances are signed, so a balanced period adds up to zero: 150000 and -149900 leave
            // 100 cents, passed on as 1.0.
            qint64 soma = 0;
            QStringList linhas;
            for (const TSaldoDoMes &s : saldos_)
                if (s.Mes == p) {
                    soma += s.SaldoFinal;
                    linhas << QString::fromUtf8("Conta: %1Saldo: %2%3Débitos: %4Créditos: %5Saldo Final: %6%7")
                                  .arg(s.Conta, AbsolutoFCONT(s.Saldo), s.Sit, sped::Centavos(s.Debitos), sped::Centavos(s.Creditos),
                                       AbsolutoFCONT(s.SaldoFinal), s.SitFinal);
                }
            if (SomaDoMesDesbalanceada(double(soma) / 100.0)) {
                // Lines are kept for unbalanced periods only; a non-empty list is what makes the
                // run write its error file.
                linhasDoErro_ << linhas;
                ocorrencias_ << QString::fromUtf8("Soma dos saldos contábeis credores difere da soma dos saldos contábeis devedores. Diferença: %1 "
                                                  "Data: %2 Filtro de Centros de Custos: %3")
                                    .arg(sped::Centavos(soma), periodos_[size_t(p)].Ini.toString(QStringLiteral("dd/MM/yyyy")), preparacao_.GrupoCC());
            }
        }
    } else {
        // Here the messages of Acumular go straight to the occurrences. The callback looks
        // accounts up through Conta, so contas_ has to be loaded by now.
        saldos_ = preparacao_.Acumular(periodos_, patrimoniais, abertura, ocorrencias_, true, [this](const TSaldoDoMes &s) {
            const TContaECD *c = Conta(s.Conta);
            if (!c || c->ReferencialFCONT.isEmpty())
                ocorrencias_ << QString::fromUtf8("Conta %1 não possui conta referencial").arg(s.Conta);
        });
    }

    // the result accounts before closing at each period's end, read in the plan of that day
    for (const TMesECD &p : periodos_)
        resultado_.emplace_back(p.Fim, f.Saldos(p.Fim, f.ObterNumeroPlano(p.Fim), true));
}

// Needs Coletar to have run. Blocks are appended in file order, and block 9 comes before the line
// count is taken because its own lines are part of the total.
void TGeracaoFCONT::Montar()
{
    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo..."));
    EscreverBloco0();
    EscreverBlocoI();
    EscreverBlocoJ();
    EscreverBlocoM();
    escritor_.Bloco9();
    // both terms carry the file's line count, known only now (2010: as a plain number)
    const int linhas = escritor_.TotalDeLinhas();
    // 1234 lines give "0000001234" in the first generation, as wide as the placeholder of ten
    // zeros, and "1234" in 2010.
    const QString total = opcoes_.Geracao == TGeracaoDoFCONT::De2010 ? QString::number(linhas) : QStringLiteral("%1").arg(linhas, 10, 10, QChar(u'0'));
    // Fields are counted from 1 after the record name: the placeholder is the fourth value of I030
    // and the fifth of J900. A field inserted before either one shifts its number here.
    escritor_.CorrigirCampo(QStringLiteral("I030"), 4, total);
    escritor_.CorrigirCampo(QStringLiteral("J900"), 5, total);
}

void TGeracaoFCONT::EscreverBloco0()
{
    QStringList c{QStringLiteral("LALU"),          sped::Data(opcoes_.DataIni), sped::Data(opcoes_.DataFim), cabecalho_.Campo("RAZAO_SOC"),
                  cabecalho_.Campo("CGC"),         cabecalho_.Campo("ESTADO"),  cabecalho_.Campo("INSCRICAO"), cabecalho_.Campo("IBGE"),
                  cabecalho_.Campo("IM"),          opcoes_.Situacao};
    // The indicator goes last, giving eleven values against ten in 2010. It has to be added before
    // the record is written below.
    if (opcoes_.Geracao == TGeracaoDoFCONT::Primeira)
        c << opcoes_.Inicio;
    escritor_.Registro(QStringLiteral("0000"), c);
    escritor_.AbrirBloco(QStringLiteral("0"), !periodos_.empty());
    escritor_.Registro(QStringLiteral("0007"), {QStringLiteral("00"), QString()});
    escritor_.FecharBloco(QStringLiteral("0"));
}

void TGeracaoFCONT::EscreverBlocoI()
{
    const bool de2010 = opcoes_.Geracao == TGeracaoDoFCONT::De2010;
    escritor_.AbrirBloco(QStringLiteral("I"), !periodos_.empty());
    escritor_.Registro(QStringLiteral("I010"), {QStringLiteral("G"), QStringLiteral("1.00")});
    // The ten zeros hold the place of the line count until Montar corrects it.
    escritor_.Registro(QStringLiteral("I030"), {QStringLiteral("TERMO DE ABERTURA"), QString::number(opcoes_.Ordem), opcoes_.Natureza,
                                                QStringLiteral("0000000000"), cabecalho_.Campo("RAZAO_SOC"), opcoes_.NIRE, cabecalho_.Campo("CGC"),
                                                sped::Data(opcoes_.Arquivamento), QString(), cabecalho_.Campo("CIDADE")});
    acompanhamento_->Preparar(10, int(contas_.size()));
    for (const TContaECD &c : contas_) {
        acompanhamento_->Item();
        escritor_.Registro(QStringLiteral("I050"), {sped::Data(cabecalho_.DataDoPlano), c.NaturezaSped, c.Tipo, QString::number(c.Nivel), c.Codigo,
                                                    c.Superior, c.Descricao});
        // An undefined nature is reported, not refused: the account's record has already been
        // written above. Only the first generation reports it.
        if (!de2010 && c.NaturezaSped == u"00")
            ocorrencias_ << QString::fromUtf8("A conta %1 está com o campo Natureza Sped indefinido. Corrija essa conta para evitar erros de "
                                              "desbalanceamento nos registros do SPED.")
                                .arg(c.Codigo);
        // Each generation has its own referential code. An account without one gets no I051, and
        // in the first generation an analytic one is also reported.
        const QString referencial = de2010 ? c.Referencial : c.ReferencialFCONT;
        if (!referencial.isEmpty())
            escritor_.Registro(QStringLiteral("I051"), {QStringLiteral("10"), QString(), referencial});
        else if (!de2010 && c.Analitica())
            ocorrencias_ << QString::fromUtf8("Conta %1 não possui conta referencial").arg(c.Codigo);
    }
    // The list is empty in the first generation, so no I100 is written there. The bound i + 1
    // makes sure a code has its name beside it.
    for (int i = 0; i + 1 < centrosDeCusto_.size(); i += 2)
        escritor_.Registro(QStringLiteral("I100"), {sped::Data(opcoes_.DataIni), centrosDeCusto_.at(i), centrosDeCusto_.at(i + 1)});

    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo - Balancete..."));
    acompanhamento_->Preparar(10, int(saldos_.size()));
    // One cursor runs through the balances across all periods, which requires them in ascending
    // period order. With periods 0, 0, 1 the first pass takes two rows and the second one; a row
    // out of order would hold back everything after it. A period without balances still gets its
    // I150.
    size_t s = 0;
    for (int p = 0; p < int(periodos_.size()); ++p) {
        escritor_.Registro(QStringLiteral("I150"), {sped::Data(periodos_[size_t(p)].Ini), sped::Data(periodos_[size_t(p)].Fim)});
        for (; s < saldos_.size() && saldos_[s].Mes == p; ++s) {
            acompanhamento_->Item();
            const TSaldoDoMes &l = saldos_[s];
            escritor_.Registro(QStringLiteral("I155"), {l.Conta, QString(), AbsolutoFCONT(l.Saldo), l.Sit, sped::Centavos(l.Debitos),
                                                        sped::Centavos(l.Creditos), AbsolutoFCONT(l.SaldoFinal), l.SitFinal});
        }
    }

    acompanhamento_->Fase(de2010 ? QString::fromUtf8("Montando arquivo - Diário...") : QString::fromUtf8("Montando arquivo - Contas de resultado..."));
    acompanhamento_->Preparar(5, int(resultado_.size()));
    for (const auto &[data, saldos] : resultado_) {
        acompanhamento_->Item();
        escritor_.Registro(QStringLiteral("I350"), {sped::Data(data)});
        for (const TContaECD &c : contasDeResultado_) {
            const auto it = saldos.find(c.Codigo);
            // An account the query did not return is still written, with zero, so each date lists
            // the same accounts. The signed value is kept for LadoDoSaldo, which needs it to
            // choose the side.
            const qint64 saldo = it == saldos.end() ? 0 : it->second;
            escritor_.Registro(QStringLiteral("I355"), {c.Codigo, QString(), AbsolutoFCONT(saldo), LadoDoSaldo(saldo, c.Natureza)});
        }
    }
    escritor_.FecharBloco(QStringLiteral("I"));
}

// Opens with the closing term, whose line count is again ten zeros until Montar corrects it.
void TGeracaoFCONT::EscreverBlocoJ()
{
    escritor_.Registro(QStringLiteral("J001"), {QStringLiteral("0")});
    escritor_.Registro(QStringLiteral("J900"), {QStringLiteral("TERMO DE ENCERRAMENTO"), QString::number(opcoes_.Ordem), opcoes_.Natureza,
                                                cabecalho_.Campo("RAZAO_SOC"), QStringLiteral("0000000000"), sped::Data(opcoes_.DataIni),
                                                sped::Data(opcoes_.DataFim)});
    acompanhamento_->Preparar(5, int(signatarios_.size()));
    for (size_t i = 0; i < signatarios_.size(); ++i) {
        acompanhamento_->Item();
        // Name and CRC are cut to 50 and 30 characters. The other signatory values come from the
        // parallel lists, by the same index.
        escritor_.Registro(QStringLiteral("J930"), {signatarios_[i].Nome.left(50), DigitosDoDocumento(signatarios_[i].CpfCnpj), descricoesDosSignatarios_.at(int(i)),
                                                    tiposDosSignatarios_.at(int(i)), crcDosSignatarios_.at(int(i)).left(30)});
    }
    escritor_.FecharBloco(QStringLiteral("J"));
}

void TGeracaoFCONT::EscreverBlocoM()
{
    const bool de2010 = opcoes_.Geracao == TGeracaoDoFCONT::De2010;
    const bool anual = opcoes_.Apuracao == 0;
    escritor_.Registro(QStringLiteral("M001"), {QStringLiteral("0")});
    struct TLinha {
        QString tabela, tipo, recibo, valor, indicador;
    };
    std::vector<TLinha> linhas;
    // An annual run makes one row, A00; a quarterly one makes T01 to T04. The amount was checked
    // by VerificarOpcoesFCONT, so the fallback to 0 matters only to a caller that skips that
    // check. The indicator comes from the user's choice, not from the sign of the amount.
    for (int i = 0; i < (anual ? 1 : 4); ++i) {
        const TLinhaDoBlocoM &l = opcoes_.Linhas[size_t(i)];
        linhas.push_back({anual ? QStringLiteral("A00") : QStringLiteral("T0%1").arg(i + 1), QString::number(EscrituracaoFCONT(l.Escrituracao)),
                          l.Recibo, sped::Centavos(ResultadoEmCentavos(l.Resultado).value_or(0)), l.Indicador.left(1)});
    }
    // The 2010 layout has one M020 for each row. The first generation writes a single one, with
    // the type and receipt of the first row alone.
    if (de2010) {
        for (const TLinha &l : linhas)
            escritor_.Registro(QStringLiteral("M020"), {QStringLiteral("10"), l.tipo, l.recibo});
    } else {
        const QString letra = linhas.front().tabela.left(1);
        escritor_.Registro(QStringLiteral("M020"), {QStringLiteral("10"), linhas.front().tipo, linhas.front().recibo, QString(), QString(), QString(),
                                                    letra, QStringLiteral("1"), QString(), letra == u"T" ? QStringLiteral("1111") : QString()});
        // the accounts' opening balances: the year's, or its first quarter's
        for (const TSaldoDoMes &s : saldos_) {
            // A quarterly run holds balances for four periods; without this test an account would
            // be repeated for later quarters.
            if (!anual && s.Mes != 0)
                continue;
            const TContaECD *c = Conta(s.Conta);
            // The opening balance and its side are written twice, in both pairs of fields. An
            // account not found in the plan leaves the referential field empty.
            escritor_.Registro(QStringLiteral("M025"), {s.Conta, QString(), c ? c->ReferencialFCONT : QString(), AbsolutoFCONT(s.Saldo), s.Sit,
                                                        AbsolutoFCONT(s.Saldo), s.Sit});
        }
    }
    // The 2010 record has two empty fields between the table code and the amount, so the two
    // layouts cannot share one list.
    for (const TLinha &l : linhas) {
        if (de2010)
            escritor_.Registro(QStringLiteral("M030"), {l.tabela, QString(), QString(), l.valor, l.indicador});
        else
            escritor_.Registro(QStringLiteral("M030"), {l.tabela, l.valor, l.indicador});
    }
    escritor_.FecharBloco(QStringLiteral("M"));
}

// Needs a finished Montar, since the line counts in the terms are corrected at its end. The path
// is trimmed just as the option check and the messages trim it.
void TGeracaoFCONT::Salvar() const
{
    if (opcoes_.Geracao == TGeracaoDoFCONT::De2010)
        acompanhamento_->Fase(QString::fromUtf8("Salvando arquivo..."));
    escritor_.Gravar(opcoes_.Arquivo.trimmed());
}

TResultadoECD ExecutarExportacaoFCONT(db::Connection &conexao, const TOpcoesFCONT &opcoes, TAcompanhamentoECD *acompanhamento)
{
    TResultadoECD r;
    // A refusal returns before the database is touched, with the message alone set.
    r.mensagem = VerificarOpcoesFCONT(opcoes);
    if (!r.mensagem.isEmpty())
        return r;
    const QString nome = opcoes.Arquivo.trimmed();
    TGeracaoFCONT g(conexao, opcoes, acompanhamento);
    try {
        g.Coletar();
        g.Montar();
        // The tables can go now: what follows works from memory. Coming before any write, a
        // failure here leaves the output file as it was.
        g.ApagarTabelasDeTrabalho();
        // the unbalanced periods' lines beside the file, before it, so a file is never left without them
        if (!g.LinhasDoErro().isEmpty()) {
            QByteArray bytes;
            for (const QString &l : g.LinhasDoErro())
                bytes += TextoParaAnsi(l) + "\r\n";
            const QString caminho = QFileInfo(nome).dir().filePath(QStringLiteral("ErroSpedContabil2010.txt"));
            os::AtomicFile erro(caminho);
            // Opening, the full byte count and the commit must all succeed. Otherwise the
            // exception skips Salvar, and the main file is not written without its companion.
            if (!erro.open() || erro.write(bytes) != bytes.size() || !erro.commit())
                throw db::Error(QString::fromUtf8("Não foi possível gravar o arquivo '%1': %2").arg(caminho, erro.failure()));
        }
        g.Salvar();
    } catch (const EAbort &) {
        // Cancelling has a handler of its own ahead of the general one, so it is worded as a
        // cancellation and not as an error.
        r.desfecho = TDesfechoECD::NaoGerado;
        r.mensagem = QString::fromUtf8("O arquivo '%1' não foi gerado: a geração foi cancelada").arg(nome);
        return r;
    } catch (const std::exception &e) {
        r.desfecho = TDesfechoECD::NaoGerado;
        r.mensagem = QString::fromUtf8("O arquivo '%1' não foi gerado: %2").arg(nome, MensagemDaExcecao(e));
        return r;
    }
    // Read after Montar, which adds messages too. Occurrences do not withhold the file; they turn
    // the outcome into GeradoComErros.
    r.ocorrencias = g.Ocorrencias();
    r.desfecho = r.ocorrencias.isEmpty() ? TDesfechoECD::Gerado : TDesfechoECD::GeradoComErros;
    r.mensagem = r.ocorrencias.isEmpty() ? QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(nome)
                                         : QString::fromUtf8("Arquivo '%1' foi gerado com erros de validação").arg(nome);
    return r;
}

}
