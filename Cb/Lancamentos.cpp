#include "Cb/Lancamentos.h"

#include "Cb/motor/Fechamento.h"
#include "Cb/motor/Motor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <QLocale>
#include <cmath>
#include <exception>

namespace {

constexpr double kTolerancia = 0.0000004;

double Arredondado(double v)
{
    return std::round(v * 100.0) / 100.0;
}

QVariant ChaveOuNulo(int chave)
{
    return chave > 0 ? QVariant(chave) : QVariant();
}

// As the engine shows amounts in the entry's messages: "R$ 1.234,56", "-R$ 10,00".
QString Moeda(double v)
{
    const QString corpo = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::abs(v), 'f', 2);
    return (v < 0 && corpo != u"0,00" ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + corpo;
}

QString ParametroDaEmpresa(const char *coluna)
{
    if (!ModuloDados)
        return {};
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    if (!p.isActive())
        p.open();
    const db::Field *f = p.findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

// The refusal of a line's account, with where the account of that kind of line is corrected.
QString MensagemDaConta(const QString &base, const QString &tipoDaLinha)
{
    const QString t = tipoDaLinha.trimmed();
    if (t.isEmpty())
        return base.trimmed() + u'.';
    QString m = base;
    const auto comeca = [&t](const char *s) { return t.startsWith(QString::fromUtf8(s)); };
    if (comeca("Cadastro"))
        m += QStringLiteral(" do fornecedor/cliente em cadastro/pessoa/edição.");
    else if (t == u"Categoria")
        m += QStringLiteral(" para a categoria em Tabela/Categoria/Edição.");
    else if (comeca("Banco"))
        m += QStringLiteral(" para a conta corrente selecionada, em Tabela/Conta/Edição.");
    else if (comeca("ICMS") || comeca("IPI") || t == u"PIS" || t == u"COFINS")
        m += QStringLiteral(" dos impostos nos parâmetros contábeis da filial.");
    else if (comeca("Acréscimo") || comeca("Desconto") || comeca("Outros"))
        m += QStringLiteral(" das categorias informadas nos parâmetros do sistema para Acréscimos/Descontos/Outras. Verificar conta "
                            "contábil em Tabela/Categoria/Edição.");
    else if (t == u"INSS")
        m += QStringLiteral(" da categoria do INSS retido em Tabela/Categoria/Edição.");
    else if (t == u"IRRF")
        m += QStringLiteral(" da categoria do IRRF retido em Tabela/Categoria/Edição.");
    else if (t == u"ISS")
        m += QStringLiteral(" da categoria do ISS retido em Tabela/Categoria/Edição.");
    else if (t == u"TF")
        m += QStringLiteral(" da categoria dos tributos federais retidos em Tabela/Categoria/Edição.");
    else
        m += QStringLiteral(" para ") + tipoDaLinha + u'.';
    if (comeca("Banco") || t == QString::fromUtf8("Cadastro na quitação"))
        m += QStringLiteral(" Após a correção refaça a quitação.");
    else
        m += QStringLiteral(" Após a correção volte a esse lançamento na guia contabilização e clique em recalcular lançamentos.");
    return m;
}

}

TErrosDoLancamentoNaTela::TErrosDoLancamentoNaTela() : erros_(std::make_unique<ctb::TErrosDoLancamento>()) {}

TErrosDoLancamentoNaTela::~TErrosDoLancamentoNaTela()
{
    const QString texto = erros_->Texto();
    const bool mostrar = !erros_->Aninhado() && !texto.isEmpty() && std::uncaught_exceptions() == 0;
    erros_.reset();
    if (mostrar)
        MensagemErro(texto);
}

QString TErrosDoLancamentoNaTela::Texto() const { return erros_->Texto(); }

void ValidarLancamento(const std::vector<TLinhaContabil> &linhas, double total, bool conferirTotal, bool plano)
{
    double debitos = 0, creditos = 0;
    const int numeroDoPlano = plano && !linhas.empty() ? PlanoDeTrabalho() : 0;
    for (const TLinhaContabil &l : linhas) {
        const QString conta = l.Conta.trimmed();
        QString mensagem;
        if (conta.isEmpty() || conta.contains(u'X'))
            mensagem = QStringLiteral("Há conta indefinida no lançamento contábil. Favor preencher a conta contábil específica ");
        else if (plano && !ContaNoPlano(conta, numeroDoPlano))
            mensagem = QStringLiteral("Conta '") + conta + QStringLiteral("' do lançamento contábil não existe no plano de contas selecionado. Verifique a conta");
        if (!mensagem.isEmpty())
            throw EErro(MensagemDaConta(mensagem, l.Tipo));
        if (l.Valor < -kTolerancia)
            throw EErro(QStringLiteral("Valor negativo (") + Moeda(l.Valor) + QStringLiteral(") na conta '") + conta
                        + QStringLiteral("' do lançamento contábil"));
        if (l.DebitoCredito == u'D')
            debitos += l.Valor;
        else if (l.DebitoCredito == u'C')
            creditos += l.Valor;
    }
    if (std::abs(debitos - creditos) > kTolerancia)
        throw EErro(QStringLiteral("Débito (") + Moeda(debitos) + QStringLiteral(") não fecha com crédito (") + Moeda(creditos)
                    + QStringLiteral(") no lançamento contábil"));
    if (conferirTotal && std::abs(total - creditos) > kTolerancia)
        throw EErro(QStringLiteral("Valor total do lançamento contábil (") + Moeda(total) + QStringLiteral(") não confere com total de crédito/débito (")
                    + Moeda(creditos) + u')');
}

std::vector<TLinhaContabil> LinhasDoDataset(db::Dataset &linhas, bool completas)
{
    std::vector<TLinhaContabil> v;
    if (!linhas.isActive())
        return v;
    if (linhas.isEditing())
        linhas.post();
    const auto texto = [&linhas](const char *coluna) {
        const db::Field *f = linhas.findField(QString::fromLatin1(coluna));
        return f ? f->value().toString() : QString();
    };
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QString lado = texto("A02_D_C").trimmed();
        const db::Field *valor = linhas.findField(QStringLiteral("A02_VALOR"));
        v.push_back({texto("A02_CODCTA"), lado.isEmpty() ? QChar() : lado.at(0), valor ? valor->value().toDouble() : 0.0, texto("A02_HISTOR"),
                     texto("Tipo")});
        if (completas) {
            TLinhaContabil &l = v.back();
            l.CentroDeCusto = texto("CONTACC").trimmed();
            l.Observacoes = texto("A02_CODDOC").trimmed();
            l.Cadastro = texto("NUMCAD").toInt();
            l.Obra = texto("Obra").toInt();
            l.Filial = texto("Filial").trimmed();
        }
    }
    return v;
}

void ValidarLancamento(db::Dataset *linhas, double total, bool conferirTotal)
{
    ValidarLancamento(linhas ? LinhasDoDataset(*linhas) : std::vector<TLinhaContabil>{}, total, conferirTotal, true);
}

int PlanoDeTrabalho()
{
    if (TPlanoDeContasEmVigor *plano = PlanoDeContas())
        return plano->NumeroDoPlanoDeTrabalho();
    return MDConsultas ? MDConsultas->ObterNUMPLC() : 0;
}

bool ContaNoPlano(const QString &conta, int plano)
{
    if (!ModuloDados)
        return false;
    try {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select A01_CODCTA from LCBA1 where A01_TIPCTA='A' and NUMPLC=:P and "
                                "(Inativa is null or datediff(day,getdate(),Inativa)>0) and A01_CODCTA=:C"));
        d.paramByName(QStringLiteral("P")).setValue(plano);
        d.paramByName(QStringLiteral("C")).setValue(conta);
        d.open();
        return !d.isEmpty() && d.field(0).asString() == conta;
    } catch (const db::Error &erro) {
        // A company without a chart of accounts has no account at all.
        if (erro.category() == db::ErrorCategory::MissingObject)
            return false;
        throw;
    }
}

void AjustarValorTotal(db::Dataset &linhas, double total)
{
    // one rescale, the engine's
    if (!linhas.isActive())
        return;
    ctb::TContabilizacao::AjustarValorTotal(linhas, total);
}

void AtribuirNUMPLC(db::Dataset &linhas, const QDate &data)
{
    if (!linhas.isActive() || !linhas.findField(QStringLiteral("NUMPLC")))
        return;
    TPlanoDeContasEmVigor *plano = PlanoDeContas();
    int numero = 0;
    if (data.isValid())
        numero = plano ? plano->NumeroDoPlanoNaData(data) : 0;
    else
        numero = PlanoDeTrabalho();
    // No plan in force: the lines name none.
    const QVariant valor = numero > 0 ? QVariant(numero) : QVariant();
    if (linhas.isEditing())
        linhas.post();
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        linhas.edit();
        linhas.fieldByName(QStringLiteral("NUMPLC")).setValue(valor);
        linhas.post();
    }
}

QString VerificarFechamentoContabil(const QDate &data)
{
    if (!ModuloDados)
        return {};
    // A closing date set meanwhile at another desk counts.
    ModuloDados->ReabrirParametrosEmpresa();
    const db::Field *f = ModuloDados->ParametrosEmpresa.isActive() ? ModuloDados->ParametrosEmpresa.findField(QStringLiteral("DatFecContabil"))
                                                                   : nullptr;
    if (!f || f->isNull())
        return {};
    const QDate fechamento = f->asDateTime().date();
    if (!fechamento.isValid() || (data.isValid() && data > fechamento))
        return {};
    TPedeAutorizadorCtb pedido;
    pedido.PrepararFechamentoContabil(fechamento, data);
    if (ui::runModal(&pedido) != int(ui::ModalResult::Ok))
        throw EAbort();
    return pedido.NomeAutorizador;
}

int GravarLancamentoContabil(db::Connection &conexao, const QString &tipo, const QDate &data, const QString &filial,
                             const TChavesDoLancamento &chaves, const std::vector<TLinhaContabil> &linhas)
{
    db::Dataset cabecalho(QStringLiteral("LCBA2Hdr"));
    cabecalho.setConnection(&conexao);
    cabecalho.setSql(QStringLiteral("select * from LCBA2Hdr where NUMLCT=-1"));
    cabecalho.open();
    cabecalho.append();
    cabecalho.fieldByName(QStringLiteral("Data")).setValue(data.startOfDay());
    cabecalho.fieldByName(QStringLiteral("Filial")).setValue(filial.trimmed().isEmpty() ? QVariant() : QVariant(filial));
    cabecalho.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
    cabecalho.fieldByName(QStringLiteral("ChaveDocpag")).setValue(ChaveOuNulo(chaves.Docpag));
    cabecalho.fieldByName(QStringLiteral("ChaveDocrec")).setValue(ChaveOuNulo(chaves.Docrec));
    cabecalho.fieldByName(QStringLiteral("ChaveDocpagvc")).setValue(ChaveOuNulo(chaves.Docpagvc));
    cabecalho.fieldByName(QStringLiteral("ChaveDocrecvc")).setValue(ChaveOuNulo(chaves.Docrecvc));
    cabecalho.post();
    int numlct = cabecalho.lastIdentity().toInt();
    if (numlct < 1)
        numlct = cabecalho.fieldByName(QStringLiteral("NUMLCT")).value().toInt();
    if (numlct < 1)
        throw EErro(QStringLiteral("Numeração automática do lançamento contábil não foi realizada"));
    for (const TLinhaContabil &l : linhas) {
        if (std::abs(l.Valor) <= kTolerancia)
            continue;
        db::Params p;
        p.add(db::Param(QStringLiteral("NUMLCT"))).setValue(numlct);
        p.add(db::Param(QStringLiteral("CONTA"))).setValue(l.Conta);
        p.add(db::Param(QStringLiteral("DC"))).setValue(QString(l.DebitoCredito));
        p.add(db::Param(QStringLiteral("VALOR"))).setValue(l.Valor);
        p.add(db::Param(QStringLiteral("HISTORICO"))).setValue(l.Historico);
        p.add(db::Param(QStringLiteral("TIPO"))).setValue(tipo);
        // the line's own branch, else its entry's
        const QString daLinha = l.Filial.trimmed().isEmpty() ? filial.trimmed() : l.Filial.trimmed();
        db::Param &f = p.add(db::Param(QStringLiteral("FILIAL")));
        f.setType(db::FieldType::String);
        f.setValue(daLinha.isEmpty() ? QVariant() : QVariant(daLinha));
        conexao.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, Tipo, Filial) "
                                       "values (:NUMLCT, :CONTA, :DC, :VALOR, :HISTORICO, :TIPO, :FILIAL)"),
                        p);
    }
    return numlct;
}

void LinhasNoDataset(const std::vector<TLinhaContabil> &linhas, db::Dataset &l)
{
    for (const TLinhaContabil &linha : linhas) {
        if (std::abs(linha.Valor) <= kTolerancia)
            continue;
        l.append();
        l.fieldByName(QStringLiteral("A02_CODCTA")).setValue(linha.Conta.trimmed());
        l.fieldByName(QStringLiteral("A02_D_C")).setValue(QString(linha.DebitoCredito));
        l.fieldByName(QStringLiteral("A02_VALOR")).setValue(linha.Valor);
        l.fieldByName(QStringLiteral("A02_HISTOR")).setValue(linha.Historico);
        if (!linha.Tipo.isEmpty())
            l.fieldByName(QStringLiteral("Tipo")).setValue(linha.Tipo.left(40));
        if (!linha.CentroDeCusto.trimmed().isEmpty())
            l.fieldByName(QStringLiteral("CONTACC")).setValue(linha.CentroDeCusto.trimmed());
        if (!linha.Observacoes.trimmed().isEmpty())
            l.fieldByName(QStringLiteral("A02_CODDOC")).setValue(linha.Observacoes.trimmed());
        if (linha.Cadastro > 0)
            l.fieldByName(QStringLiteral("NUMCAD")).setValue(linha.Cadastro);
        if (linha.Obra > 0)
            l.fieldByName(QStringLiteral("Obra")).setValue(linha.Obra);
        if (!linha.Filial.trimmed().isEmpty())
            if (db::Field *f = l.findField(QStringLiteral("Filial")))
                f->setValue(linha.Filial.trimmed());
        l.post();
    }
}

int GravarLancamentoContabil(db::Connection &conexao, const ctb::TCabecalhoDoLancamento &cabecalho, const std::vector<TLinhaContabil> &linhas,
                             double total, bool conferirTotal)
{
    // Written by the engine: the accounts held to the plan in force at the entry's date, the
    // header, its number and that plan on every line, the lines in one batch.
    ctb::TMDContabilizacao area(conexao);
    LinhasNoDataset(linhas, area.qryLcba2);
    return ctb::TContabilizacao::GravarLancamento(area, cabecalho, area.qryLcba2, total, conferirTotal);
}

int ExcluirLancamentoContabil(db::Connection &conexao, const QString &tipo, const TChavesDoLancamento &chaves)
{
    // Each key column is matched as it stands, null against null, so the reversal of an
    // instalment never takes the header of its document or of another instalment.
    QStringList condicoes{QStringLiteral("Tipo = :TIPO")};
    db::Params p;
    p.add(db::Param(QStringLiteral("TIPO"))).setValue(tipo);
    const std::pair<const char *, int> colunas[] = {{"ChaveDocpag", chaves.Docpag}, {"ChaveDocrec", chaves.Docrec},
                                                    {"ChaveDocpagvc", chaves.Docpagvc}, {"ChaveDocrecvc", chaves.Docrecvc}};
    for (const auto &[coluna, valor] : colunas) {
        const QString nome = QString::fromLatin1(coluna);
        if (valor > 0) {
            condicoes << QStringLiteral("%1 = :%1").arg(nome);
            p.add(db::Param(nome)).setValue(valor);
        } else {
            condicoes << QStringLiteral("%1 is null").arg(nome);
        }
    }
    db::Dataset cabecalhos;
    cabecalhos.setConnection(&conexao);
    cabecalhos.setSql(QStringLiteral("select NUMLCT from LCBA2Hdr where ") + condicoes.join(QStringLiteral(" and ")));
    for (db::Param &param : p)
        cabecalhos.paramByName(param.name()).setValue(param.value());
    cabecalhos.open();
    QList<int> numeros;
    for (cabecalhos.first(); !cabecalhos.eof(); cabecalhos.next())
        numeros << cabecalhos.field(0).value().toInt();
    cabecalhos.close();
    for (int n : numeros) {
        db::Params q;
        q.add(db::Param(QStringLiteral("N"))).setValue(n);
        conexao.execute(QStringLiteral("delete from LCBA2 where A02_NUMLCT = :N"), q);
        conexao.execute(QStringLiteral("delete from LCBA2Hdr where NUMLCT = :N"), q);
    }
    return int(numeros.size());
}

QDate DataDoFechamentoContabil(db::Connection &conexao)
{
    db::Dataset p;
    p.setConnection(&conexao);
    p.setSql(QStringLiteral("select DatFecContabil from PARFN"));
    p.open();
    return p.isEmpty() ? QDate() : p.field(0).value().toDateTime().date();
}

namespace {

// An operator who holds the right to post in the closed period confirms for himself, and the
// guard then gives no name.
bool PodeLancarNoPeriodoFechado(db::Connection &conexao, const QString &operador)
{
    const QString nome = !operador.trimmed().isEmpty() ? operador.trimmed() : ModuloDados ? ModuloDados->ObterNomeOperador() : QString();
    if (nome.isEmpty())
        return false;
    db::Dataset q;
    q.setConnection(&conexao);
    q.setSql(QStringLiteral("select LctoCtbAntesFec from OPERADOR where NOME = :NOME"));
    q.paramByName(QStringLiteral("NOME")).setValue(nome);
    q.open();
    return !q.isEmpty() && q.field(0).asString().trimmed() == QLatin1String("S");
}

}

void RegistrarLancamentoEmPeriodoFechado(db::Connection &conexao, const QDate &data, const QString &autorizador, const QString &tabela,
                                         int numint, const QString &operador)
{
    const QDate fechamento = DataDoFechamentoContabil(conexao);
    if (!fechamento.isValid() || data > fechamento)
        return;
    if (autorizador.trimmed().isEmpty() && !PodeLancarNoPeriodoFechado(conexao, operador))
        throw EErro(QStringLiteral("A contabilidade está fechada até %1: um lançamento em %2 precisa de um autorizador")
                        .arg(fechamento.toString(QStringLiteral("dd/MM/yyyy")), data.toString(QStringLiteral("dd/MM/yyyy"))));
    // The engine's log, a store of its own written outside the entry's transaction: the
    // authorisation stays logged whatever becomes of the entry. It reads the closing as the
    // parameters hold it, read again here as the guard reads them.
    if (ModuloDados)
        ModuloDados->ReabrirParametrosEmpresa();
    ctb::RegistrarLancamentoEmPeriodoFechado(data.startOfDay(), autorizador.trimmed(), tabela, numint);
}
