#include "fiscal/ecd/GeracaoManad.h"

#include "Repositorio/core/Excecoes.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>

#include <cstdlib>
#include <set>

namespace fiscal::ecd {

namespace {

// Decodes the literals as UTF-8, so accented items keep their letters.
QStringList ListaManad(std::initializer_list<const char *> itens)
{
    QStringList l;
    for (const char *i : itens)
        l << QString::fromUtf8(i);
    return l;
}

// A read of the run's connection.
class TLeituraManad {
public:
    // Opens the query at once, so a loop can test Fim straight after construction. A value whose
    // name is not a parameter of the SQL is passed over without an error.
    TLeituraManad(db::Connection &c, const QString &sql, const QVariantMap &valores = {})
    {
        d_.setConnection(&c);
        d_.setLockType(db::LockType::ReadOnly);
        d_.setCommandTimeout(0);
        d_.setSql(sql);
        for (auto it = valores.begin(); it != valores.end(); ++it)
            if (db::Param *q = d_.findParam(it.key()))
                q->setValue(it.value());
        d_.open();
    }
    bool Fim() const { return d_.eof(); }
    void Proxima() { d_.next(); }
    // A null field reads as empty text, so callers need no test of their own.
    QString Texto(const char *campo) const
    {
        const db::Field &f = d_.fieldByName(QString::fromUtf8(campo));
        return f.isNull() ? QString() : f.asString();
    }
    // Null counts as 0. The float is turned into integer cents here, so that later sums are exact.
    qint64 Centavos(const char *campo) const
    {
        const db::Field &f = d_.fieldByName(QString::fromUtf8(campo));
        return f.isNull() ? 0 : sped::EmCentavos(f.asFloat());
    }
    qint64 Inteiro(const char *campo) const { return d_.fieldByName(QString::fromUtf8(campo)).asLargeInt(); }
    // Accepts a date-time, a date or text. From "2010-03-31 00:00:00" the first ten characters are
    // parsed; text of another shape gives an invalid QDate.
    QDate Dia(const char *campo) const
    {
        const QVariant v = d_.fieldByName(QString::fromUtf8(campo)).value();
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (v.typeId() == QMetaType::QDate)
            return v.toDate();
        return QDateTime::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd")).date();
    }

private:
    db::Dataset d_;
};

}

const QStringList &ItensDaFinalidadeManad()
{
    // CodigoDaFinalidadeManad takes the code from the first two characters, so each item has to
    // begin with its two digits.
    static const QStringList l = ListaManad({"61. Solicitação de Auditor-Fiscal da SRP através de MPF", "62. Entrega na SRP, conforme intimação",
                                             "90. Dados Internos UF"});
    return l;
}

// These strings are the names under which choices are stored, so renaming one loses the value
// saved under the old name.
const QStringList &ChavesDasOpcoesManad()
{
    static const QStringList l = ListaManad({"edtDataInicial->Date", "edtDataFinal->Date", "edtContaCC->Text", "cbxFinalidade->Text", "edtINSS->Text",
                                             "edtPISPASEP->Text", "edtContabilista->Text", "edtCRC->Text", "edtDataInicialContabilista->Date",
                                             "edtInformatica->Text", "edtDataInicialInformatica->Date", "edtNomedoArquivo->Text"});
    return l;
}

// Given to the writer by the constructor. A record added to Montar belongs here as well; 0990 and
// I990 stand for the closing of the two blocks.
const QStringList &RegistrosDo9900Manad()
{
    static const QStringList l =
        ListaManad({"0000", "0001", "0050", "0100", "0990", "I001", "I005", "I050", "I100", "I150", "I200", "I250", "I990", "9001"});
    return l;
}

int CodigoDaFinalidadeManad(const QString &texto)
{
    bool ok = false;
    const int n = texto.left(2).toInt(&ok);
    // "62. Entrega" gives 62. Both characters are tested because toInt alone would also accept a
    // sign or a space, as in "+6" or " 6"; those give 0, as does text shorter than two characters.
    return ok && texto.size() >= 2 && texto.at(0).isDigit() && texto.at(1).isDigit() ? n : 0;
}

// Sorts a document by its number of digits into one of two fields, CNPJ first and CPF second.
// Fourteen digits fill the first, fewer fill the second, so eleven give an empty text and the
// number. None at all, or more than fourteen, leave both empty.
std::pair<QString, QString> CnpjECpf(const QString &cgccpf)
{
    const QString digitos = DigitosDoDocumento(cgccpf);
    if (digitos.isEmpty())
        return {};
    return digitos.size() == 14 ? std::make_pair(digitos, QString()) : digitos.size() < 14 ? std::make_pair(QString(), digitos) : std::make_pair(QString(), QString());
}

QString VerificarOpcoesManad(const TOpcoesManad &o)
{
    if (!o.DataIni.isValid() || !o.DataFim.isValid() || o.Arquivo.trimmed().isEmpty())
        return QString::fromUtf8("Data inicial, data final e o nome do arquivo devem ser informados");
    // Equal dates pass, so a single day can be exported.
    if (o.DataFim < o.DataIni)
        return QString::fromUtf8("A data final não pode ser anterior à data inicial.");
    return {};
}

// opcoes_ is declared before escritor_ and preparacao_, which lets the latter read the dates and
// filter from it. A null progress pointer is replaced by the object's own semAcompanhamento_, so
// the calls below need no test.
TGeracaoManad::TGeracaoManad(db::Connection &conexao, TOpcoesManad opcoes, TAcompanhamentoECD *acompanhamento)
    : conexao_(conexao), opcoes_(std::move(opcoes)), acompanhamento_(acompanhamento ? acompanhamento : &semAcompanhamento_),
      escritor_(ListaManad({"0", "I", "9"}), RegistrosDo9900Manad()),
      preparacao_(conexao_, opcoes_.DataIni, opcoes_.DataFim, opcoes_.FiltroCC, 0, acompanhamento_)
{
    escritor_.SemBarrasNasPontas();
    // The callback holds this, so the object must not change address after construction. Repeated
    // messages are listed once.
    escritor_.AoTrocarBarra([this](const QString &registro, const QString &campo) {
        if (const QString o = BarraTrocada(registro, campo); !ocorrencias_.contains(o))
            ocorrencias_ << o;
    });
}

// Gathers all that Montar needs and writes no record. The lists of centres are appended to, so one
// object serves one run.
void TGeracaoManad::Coletar()
{
    acompanhamento_->Fase(QString::fromUtf8("Criando arquivo temporário..."));
    preparacao_.Preparar();
    const TFuncoesContabeis &f = preparacao_.Funcoes();
    // both registrations first: one not there refuses the run before anything is read
    const auto contabilista = preparacao_.Signatario(opcoes_.Contabilista, "contabilista");
    const auto informatica = preparacao_.Signatario(opcoes_.Informatica, "responsável pelo arquivo");
    // If neither registration exists, the accountant's is the one named.
    if (!contabilista || !informatica)
        throw EErro(QString::fromUtf8("O cadastro %1 não existe").arg((!contabilista ? opcoes_.Contabilista : opcoes_.Informatica).trimmed()));
    contabilista_ = *contabilista;
    informatica_ = *informatica;
    cabecalho_ = preparacao_.LerCabecalho();
    contas_ = preparacao_.LerPlanoDeContas();
    preparacao_.LerLancamentos();
    // With a list of chosen centres, only those in it are kept; without one, the whole table is
    // taken. The code is trimmed for the comparison but stored as read.
    if (const auto &lista = preparacao_.CentrosDeCusto()) {
        for (TLeituraManad c(conexao_, QStringLiteral("select CONTACC, A09_DESCST from LCBA9 order by CONTACC")); !c.Fim(); c.Proxima())
            if (lista->contains(c.Texto("CONTACC").trimmed()))
                centros_.emplace_back(c.Texto("CONTACC"), c.Texto("A09_DESCST").trimmed());
    } else {
        for (TLeituraManad c(conexao_, QStringLiteral("select CONTACC, A09_DESCST from LCBA9 order by CONTACC")); !c.Fim(); c.Proxima())
            centros_.emplace_back(c.Texto("CONTACC"), c.Texto("A09_DESCST").trimmed());
    }
    acompanhamento_->Informacao(QString::fromUtf8("Arquivos temporários criados com sucesso."));

    acompanhamento_->Fase(QString::fromUtf8("Buscando saldos..."));
    // Balances of the day before the period, so that a run starting on 1 March opens with those of
    // the end of February.
    const std::map<QString, qint64> abertura = f.Saldos(opcoes_.DataIni.addDays(-1), preparacao_.Plano(), false);
    acompanhamento_->Informacao(QString::fromUtf8("Saldos obtidos com sucesso."));
    acompanhamento_->Fase(QString::fromUtf8("Acumulando saldos..."));
    // the file has no check of the month's sums
    QStringList semUso;
    // The whole plan goes in, not just balance-sheet accounts, so the monthly balances can cover
    // result accounts as well. Mes in each row is an index into the months of preparacao_.
    saldos_ = preparacao_.Acumular(contas_, abertura, semUso);
    acompanhamento_->Informacao(QString::fromUtf8("Saldos acumulados com sucesso."));

    acompanhamento_->Fase(QString::fromUtf8("Buscando lançamentos..."));
    // Read after LerLancamentos, which loads the period's entries.
    razao_ = preparacao_.LerRazao();
    acompanhamento_->Informacao(QString::fromUtf8("Busca dos lançamentos concluída com sucesso."));

    acompanhamento_->Fase(QString::fromUtf8("Buscando saldos contas de resultado..."));
    // The plan is looked up for the last day of the period, while the opening balances use the
    // plan of the period itself.
    resultado_ = f.Saldos(opcoes_.DataFim, f.ObterNumeroPlano(opcoes_.DataFim), true);
    acompanhamento_->Informacao(QString::fromUtf8("Saldos das comtas de resultado obtidos com sucesso."));
}

// Records are appended in file order, so moving a statement moves its lines in the file. Coletar
// must have finished.
void TGeracaoManad::Montar()
{
    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo..."));
    // Refers to the list inside preparacao_, without a copy. The balances index it below, so both
    // must come from the same preparation.
    const std::vector<TMesECD> &meses = preparacao_.Meses();
    escritor_.Registro(QStringLiteral("0000"),
                       {cabecalho_.Campo("RAZAO_SOC"), cabecalho_.Campo("CGC"), QString(), opcoes_.INSS, opcoes_.PISPASEP, cabecalho_.Campo("ESTADO"),
                        cabecalho_.Campo("INSCRICAO"), cabecalho_.Campo("IBGE"), cabecalho_.Campo("IM"), QString(), QStringLiteral("1"),
                        sped::Data(opcoes_.DataIni), sped::Data(opcoes_.DataFim), QStringLiteral("003"),
                        QString::number(CodigoDaFinalidadeManad(opcoes_.Finalidade)), QStringLiteral("2")});
    // The indicator is 1, followed by an empty field, when there are no months, and 0 on its own
    // otherwise. I001 follows the same rule.
    escritor_.Registro(QStringLiteral("0001"), meses.empty() ? QStringList{QStringLiteral("1"), QString()} : QStringList{QStringLiteral("0")});
    // One of the two parts is empty, so the number lands in the field meant for its kind.
    const auto [cnpjC, cpfC] = CnpjECpf(contabilista_.CpfCnpj);
    escritor_.Registro(QStringLiteral("0050"), {contabilista_.Nome, cnpjC, cpfC, opcoes_.CRC, sped::Data(opcoes_.InicioContabilista), QString(),
                                                contabilista_.Endereco, contabilista_.Numero, contabilista_.Complemento, contabilista_.Bairro,
                                                contabilista_.CEP, contabilista_.Estado, QString(), QString(), contabilista_.Telefone,
                                                contabilista_.Fax, contabilista_.Email});
    const auto [cnpjI, cpfI] = CnpjECpf(informatica_.CpfCnpj);
    escritor_.Registro(QStringLiteral("0100"), {informatica_.Nome, QString(), sped::Data(opcoes_.InicioInformatica), QString(), cnpjI, cpfI,
                                                informatica_.Telefone, informatica_.Fax, informatica_.Email});
    // Block 0 has to be closed before the first record of block I, or its closing line would land
    // among the records of the next block.
    escritor_.FecharBloco(QStringLiteral("0"));

    escritor_.Registro(QStringLiteral("I001"), meses.empty() ? QStringList{QStringLiteral("1"), QString()} : QStringList{QStringLiteral("0")});
    escritor_.Registro(QStringLiteral("I005"), {QStringLiteral("G"), QString()});
    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo - Plano de Contas..."));
    acompanhamento_->Preparar(4, int(contas_.size()));
    for (const TContaECD &c : contas_) {
        acompanhamento_->Item();
        // The nature comes from NaturezaManad, the same field that selects the result accounts
        // further down.
        escritor_.Registro(QStringLiteral("I050"), {sped::Data(cabecalho_.DataDoPlano), c.NaturezaManad, c.Tipo, QString::number(c.Nivel), c.Codigo,
                                                    c.Superior, c.Descricao.trimmed()});
    }
    acompanhamento_->Informacao(QString::fromUtf8("Plano de contas montado com sucesso."));
    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo - Centros de Custo..."));
    acompanhamento_->Preparar(4, int(centros_.size()));
    for (const auto &[codigo, nome] : centros_) {
        acompanhamento_->Item();
        // Every centre carries the first day of the period as its date.
        escritor_.Registro(QStringLiteral("I100"), {sped::Data(opcoes_.DataIni), codigo, nome});
    }
    acompanhamento_->Informacao(QString::fromUtf8("Centros de custo montados com sucesso"));
    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo - Balancete..."));
    acompanhamento_->Preparar(10, int(saldos_.size()));
    for (const TSaldoDoMes &s : saldos_) {
        acompanhamento_->Item();
        // The month is written as month and year, so one starting on 01/03/2010 gives "032010".
        // Balances lose their sign here because the side stands in the next field.
        escritor_.Registro(QStringLiteral("I150"), {s.Conta, meses[size_t(s.Mes)].Ini.toString(QStringLiteral("MMyyyy")),
                                                    sped::Centavos(std::llabs(s.Saldo)), s.Sit, sped::Centavos(s.Debitos), sped::Centavos(s.Creditos),
                                                    sped::Centavos(std::llabs(s.SaldoFinal)), s.SitFinal});
    }
    acompanhamento_->Informacao(QString::fromUtf8("Balancete montado com sucesso."));
    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo - Razão..."));
    acompanhamento_->Preparar(4, int(razao_.size()));
    for (const TLinhaDoRazaoContabil &r : razao_) {
        acompanhamento_->Item();
        // The amount goes out as stored, with its side taken from the ledger line instead of being
        // derived from a sign.
        escritor_.Registro(QStringLiteral("I200"), {sped::Data(r.Data), r.Conta, r.Centro, r.ContraPartida, sped::Centavos(r.Valor), r.Lado, QString(),
                                                    QString::number(r.Numero), r.Indicador, r.Historico});
    }
    acompanhamento_->Informacao(QString::fromUtf8("Razão montado com sucesso."));
    // the result accounts at the end, unsigned beside their side, by code
    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo - Saldos contas de resultado..."));
    for (const TContaECD &c : contas_) {
        // Only analytic accounts of nature 4 or 5 pass. The order is that of the plan, since the
        // loop runs over contas_ and not over the map of balances.
        if (!c.Analitica() || (c.NaturezaManad != u"4" && c.NaturezaManad != u"5"))
            continue;
        const auto it = resultado_.find(c.Codigo);
        // An account without a balance is still listed, with zero. The sign must survive until
        // LadoDoSaldo has chosen the side; only the amount is written unsigned.
        const qint64 saldo = it == resultado_.end() ? 0 : it->second;
        escritor_.Registro(QStringLiteral("I250"), {sped::Data(opcoes_.DataFim), c.Codigo, sped::Centavos(std::llabs(saldo)), LadoDoSaldo(saldo, c.Natureza)});
    }
    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo - Totalizadores..."));
    escritor_.FecharBloco(QStringLiteral("I"));
    // Comes last because it totals the records written before it; anything added later would be
    // left out of those totals.
    escritor_.Bloco9();
}

// The path is trimmed as in the option check, so surrounding spaces never become part of the file
// name.
void TGeracaoManad::Salvar() const
{
    escritor_.Gravar(opcoes_.Arquivo.trimmed());
}

TResultadoECD ExecutarExportacaoManad(db::Connection &conexao, const TOpcoesManad &opcoes, TAcompanhamentoECD *acompanhamento)
{
    TResultadoECD r;
    r.mensagem = VerificarOpcoesManad(opcoes);
    // A refusal carries a message and leaves the outcome at its initial value; no query has run
    // yet.
    if (!r.mensagem.isEmpty())
        return r;
    const QString nome = opcoes.Arquivo.trimmed();
    TGeracaoManad g(conexao, opcoes, acompanhamento);
    try {
        g.Coletar();
        g.Montar();
        // Montar has put the content in memory, so the tables are no longer needed. If dropping
        // them fails, Salvar is not reached.
        g.ApagarTabelasDeTrabalho();
        g.Salvar();
    } catch (const EAbort &) {
        // Handled before the general case, so that a cancelled run is not reported as an error.
        r.desfecho = TDesfechoECD::NaoGerado;
        r.mensagem = QString::fromUtf8("O arquivo '%1' não foi gerado: a geração foi cancelada").arg(nome);
        return r;
    } catch (const std::exception &e) {
        r.desfecho = TDesfechoECD::NaoGerado;
        r.mensagem = QString::fromUtf8("O arquivo '%1' não foi gerado: %2").arg(nome, MensagemDaExcecao(e));
        return r;
    }
    r.ocorrencias = g.Ocorrencias();
    // The file exists in both cases; the difference is only whether messages came up on the way.
    r.desfecho = r.ocorrencias.isEmpty() ? TDesfechoECD::Gerado : TDesfechoECD::GeradoComErros;
    r.mensagem = r.ocorrencias.isEmpty() ? QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(nome)
                                         : QString::fromUtf8("Arquivo '%1' foi gerado com erros de validação").arg(nome);
    return r;
}

}
