#include "Sf/editor/ObjetosDoEditor.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/ui/MdiHost.h"

#include <QLocale>
#include <QMainWindow>

#include <algorithm>
#include <optional>

TTributos::TTributos(TEdicaoDocFinanceiro *editor) : QObject(editor) { setObjectName(QStringLiteral("Tributos")); }

TEdicaoDocFinanceiro *TTributos::Editor() const { return static_cast<TEdicaoDocFinanceiro *>(parent()); }

namespace {

TSaldoInsumoObra::Orcamento LerOrcamentoNoBanco(int insumo, int obra, bool pedido)
{
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QString::fromUtf8("select dbo.%1(:I, :O) as Saldo, dbo.ObterValorOrçadoInsumoObra(:I, :O) as Valor, "
                               "dbo.ObterQtdeInsumoObra(:I, :O) as Qtde")
                 .arg(pedido ? QStringLiteral("ObterSaldoPedidoInsumoObra") : QStringLiteral("ObterSaldoInsumoObra")));
    q.paramByName(QStringLiteral("I")).setValue(insumo);
    q.paramByName(QStringLiteral("O")).setValue(obra);
    q.open();
    if (q.isEmpty())
        return {};
    return {q.fieldByName(QStringLiteral("Saldo")).value(), q.fieldByName(QStringLiteral("Valor")).value(),
            q.fieldByName(QStringLiteral("Qtde")).value()};
}

std::optional<std::pair<QString, bool>> PedirAutorizadorNoPrompt(const QString &mensagem)
{
    TPedeAutorizador prompt(ui::mainWindow());
    prompt.Direito = QStringLiteral("Autorização compra obra");
    prompt.DefinirMensagem(mensagem);
    if (prompt.exec() != QDialog::Accepted || !prompt.qryOperador.isActive() || prompt.qryOperador.isEmpty())
        return std::nullopt;
    const db::Field *direito = prompt.qryOperador.findField(QStringLiteral("AutorizadorCompraObra"));
    return std::pair{prompt.qryOperador.fieldByName(QStringLiteral("NOME")).asString().trimmed(),
                     direito && direito->asString().trimmed().toUpper() == u"S"};
}

TSaldoInsumoObra::LeitorDoOrcamento &LeitorDoOrcamentoAtual()
{
    static TSaldoInsumoObra::LeitorDoOrcamento l = LerOrcamentoNoBanco;
    return l;
}

TSaldoInsumoObra::PedidoDeAutorizador &PedidoDoAutorizadorAtual()
{
    static TSaldoInsumoObra::PedidoDeAutorizador p = PedirAutorizadorNoPrompt;
    return p;
}

std::optional<double> ToleranciaDaObra(const char *coluna)
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return std::nullopt;
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna));
    if (!f || f->isNull())
        return std::nullopt;
    return f->asFloat();
}

// The figures of the messages: thousands separated, four decimals.
QString NumeroDaMensagem(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 4);
}

// An item of a comma text: quoted when it holds a blank, a comma or a quote.
QString ItemDaLista(const QString &nome, const QString &valor)
{
    QString item = nome + u'=' + valor;
    if (item.contains(u' ') || item.contains(u',') || item.contains(u'"'))
        item = u'"' + QString(item).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return item;
}

QString NumeroGeral(double v) { return QString::number(v, 'g', 15); }

constexpr double MargemDaObra = 4e-7;

} // namespace

void TSaldoInsumoObra::DefinirLeitorDoOrcamento(LeitorDoOrcamento leitor)
{
    LeitorDoOrcamentoAtual() = leitor ? std::move(leitor) : LeitorDoOrcamento(LerOrcamentoNoBanco);
}

void TSaldoInsumoObra::DefinirPedidoDeAutorizador(PedidoDeAutorizador pedido)
{
    PedidoDoAutorizadorAtual() = pedido ? std::move(pedido) : PedidoDeAutorizador(PedirAutorizadorNoPrompt);
}

TSaldoInsumoObra::TSaldoInsumoObra(QObject *dono, int tipoDeDocumento)
    : QObject(dono), ToleranciaDaQuantidade(ToleranciaDaObra("TolerânciaSaldoInsumoObra")),
      ToleranciaDoValor(ToleranciaDaObra("TolerânciaValorOrçadoObra")), tipo_(tipoDeDocumento)
{
    setObjectName(QStringLiteral("SaldoInsumoObra"));
}

void TSaldoInsumoObra::Limpar()
{
    autorizador_.clear();
    linhas_.clear();
}

int TSaldoInsumoObra::LocalizarInsumo(int obra, int insumo) const
{
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].Obra == obra && linhas_[i].Insumo == insumo)
            return int(i);
    return -1;
}

void TSaldoInsumoObra::AdicionarInsumo(int obra, int produto, double quantidade, double valorUnitario)
{
    int i = LocalizarInsumo(obra, produto);
    if (i < 0) {
        linhas_.push_back({obra, produto});
        i = int(linhas_.size()) - 1;
    }
    Linha &l = linhas_[size_t(i)];
    l.Qtde += quantidade;
    // the dearest unit value bought is the one compared
    if (valorUnitario > l.Valor.value_or(0))
        l.Valor = valorUnitario;
}

QString TSaldoInsumoObra::VerificarInsumo(Linha &l) const
{
    if (!ToleranciaDaQuantidade && !ToleranciaDoValor)
        return {};
    const Orcamento o = LeitorDoOrcamentoAtual()(l.Insumo, l.Obra, tipo_ != 0);
    const double q = l.Qtde, v = l.Valor.value_or(0);
    bool quantidade = false, valor = false;
    double tq = 0, tv = 0;
    // an input the works did not budget has no balance to exceed
    if (ToleranciaDaQuantidade && !o.Saldo.isNull()) {
        tq = *ToleranciaDaQuantidade * o.Qtde.toDouble() * 0.01;
        quantidade = o.Saldo.toDouble() - q < -tq - MargemDaObra;
    }
    if (ToleranciaDoValor && !o.Valor.isNull()) {
        tv = (*ToleranciaDoValor * 0.01 + 1) * o.Valor.toDouble();
        valor = v > tv + MargemDaObra;
    }
    if (!quantidade && !valor)
        return {};
    db::Dataset ref;
    ref.setConnection(&ModuloDados->Empresa);
    ref.setLockType(db::LockType::ReadOnly);
    ref.setSql(QStringLiteral("select CODREF from REF where NUMREF = :N"));
    ref.paramByName(QStringLiteral("N")).setValue(l.Insumo);
    ref.open();
    QString mensagem = QStringLiteral("Obra %1, insumo %2(%3)")
                           .arg(l.Obra)
                           .arg(ref.isEmpty() ? QString() : ref.field(0).asString().trimmed())
                           .arg(l.Insumo);
    if (quantidade) {
        l.Saldo = o.Saldo.toDouble() - q;
        mensagem += QStringLiteral("\r\nSaldo: %1 (tol.=%2)").arg(NumeroDaMensagem(*l.Saldo), NumeroDaMensagem(tq));
    }
    if (valor) {
        l.Compra = v;
        mensagem += QStringLiteral("\r\nValor: R$ %1 (tol.=R$%2)").arg(NumeroDaMensagem(v), NumeroDaMensagem(tv));
    }
    return mensagem;
}

void TSaldoInsumoObra::VerificarTolerancia()
{
    QString todas;
    {
        TAmpulheta ampulheta;
        for (Linha &l : linhas_) {
            const QString m = VerificarInsumo(l);
            if (!m.isEmpty())
                todas = todas.isEmpty() ? m : todas + QStringLiteral("\r\n\r\n") + m;
        }
    }
    if (todas.isEmpty())
        return;
    const auto autorizador = PedidoDoAutorizadorAtual()(QString::fromUtf8("A quantidade e ou o valor da compra está fora dos limites de tolerância no(s) "
                                                        "produto(s) listado(s) abaixo, para continuar chame o autorizador\r\n\r\n")
                                      + todas);
    if (!autorizador)
        throw EAbort();
    if (!autorizador->second)
        throw EErro(QStringLiteral("Autorizador não tem permissão"));
    autorizador_ = autorizador->first;
}

QString TSaldoInsumoObra::ComplementoDaLinha(const Linha &l, int numero) const
{
    QStringList itens{ItemDaLista(QStringLiteral("Obra"), QString::number(l.Obra)), ItemDaLista(QStringLiteral("Insumo"), QString::number(l.Insumo)),
                      ItemDaLista(QStringLiteral("Qtde"), NumeroGeral(l.Qtde))};
    if (l.Valor)
        itens << ItemDaLista(QStringLiteral("Valor"), NumeroGeral(*l.Valor));
    if (l.Saldo)
        itens << ItemDaLista(QStringLiteral("Saldo"), NumeroGeral(*l.Saldo));
    if (l.Compra)
        itens << ItemDaLista(QStringLiteral("Compra"), NumeroGeral(*l.Compra));
    itens << ItemDaLista(QStringLiteral("Autorizador"), autorizador_)
          << ItemDaLista(tipo_ != 0 ? QStringLiteral("Pedido") : QString::fromUtf8("Número"), QString::number(numero));
    return itens.join(u',');
}

void TSaldoInsumoObra::RegistrarAutorizacao(int numero)
{
    for (const Linha &l : linhas_) {
        if (!(l.Saldo.value_or(0) < -MargemDaObra || l.Compra.value_or(0) > MargemDaObra))
            continue;
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("exec RegistrarMovimento @Hora = :Hora, @Operador = :Operador, @Tabela = :Tabela, @Tipo = :Tipo, @Complemento = :Complemento"));
        d.paramByName(QStringLiteral("Hora")).setValue(ModuloDados->ObterDataHoraServidor());
        d.paramByName(QStringLiteral("Operador")).setValue(ModuloDados->ObterNomeOperador());
        d.paramByName(QStringLiteral("Tabela")).setValue(tipo_ != 0 ? QStringLiteral("PEDIDO") : QStringLiteral("DOCPAG"));
        d.paramByName(QStringLiteral("Tipo"))
            .setValue(tipo_ != 0 ? QStringLiteral("Autorização pedido compra obra") : QStringLiteral("Autorização compra obra"));
        d.paramByName(QStringLiteral("Complemento")).setValue(ComplementoDaLinha(l, numero));
        d.execSQL();
    }
}

TEdicaoDocFinanceiroPrevisao::TEdicaoDocFinanceiroPrevisao(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("Previsao"));
    if (auto *editor = qobject_cast<TEdicaoDocFinanceiro *>(dono)) {
        Receber = editor->Receber();
        Vencimento = [editor] {
            const db::Field *f = editor->TabelaEdicao.isActive() ? editor->TabelaEdicao.findField(QStringLiteral("DATAVENC")) : nullptr;
            return f && !f->isNull() ? f->asDateTime().date() : QDate();
        };
    }
}

std::pair<QDate, QDate> TEdicaoDocFinanceiroPrevisao::PeriodoDasPrevisoes(const QDate &vencimento)
{
    const QDate mes(vencimento.year(), vencimento.month(), 1);
    return {mes.addMonths(-1), mes.addMonths(2).addDays(-1)};
}

QString TEdicaoDocFinanceiroPrevisao::ComandoDasPrevisoes(bool receber, bool porCategoria, bool porCentro)
{
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    QString sql = QString::fromUtf8("select D.NUMINT as \"Número\", D.DATAVENC as Vencimento, D.HISTORICO as \"Histórico\", D.VALOR as Valor"
                                    " from %1 D where D.Tipo = 'Previsão' and D.DATAVENC > :DE and D.DATAVENC <= :ATE")
                      .arg(lado);
    if (porCategoria || porCentro) {
        sql += QStringLiteral(" and exists (select 1 from %1CC CC where CC.NUMDOC = D.NUMINT").arg(lado);
        if (porCategoria)
            sql += QStringLiteral(" and CC.CONTAEV = :CONTAEV");
        if (porCentro)
            sql += QStringLiteral(" and CC.CONTACC = :CONTACC");
        sql += u')';
    }
    return sql + QStringLiteral(" order by D.DATAVENC, D.NUMINT");
}

bool TEdicaoDocFinanceiroPrevisao::SelecionarPrevisao(QWidget *dono, db::Field &numprev, const QString &categoria, const QString &centro)
{
    QDate data = Vencimento ? Vencimento() : QDate();
    if (!data.isValid())
        data = ModuloDados->ObterDataServidor();
    const auto [de, ate] = PeriodoDasPrevisoes(data);
    db::Dataset previsoes(QStringLiteral("qryPrevisoes"));
    previsoes.setConnection(&ModuloDados->Empresa);
    previsoes.setLockType(db::LockType::ReadOnly);
    previsoes.setSql(ComandoDasPrevisoes(Receber, !categoria.trimmed().isEmpty(), !centro.trimmed().isEmpty()));
    // Whole days, whether a due date was written with its time or without: the bounds are the
    // last instant before the first day and the last instant of the last day.
    const QTime fimDoDia(23, 59, 59, 999);
    previsoes.paramByName(QStringLiteral("DE")).setValue(QDateTime(de.addDays(-1), fimDoDia));
    previsoes.paramByName(QStringLiteral("ATE")).setValue(QDateTime(ate, fimDoDia));
    if (!categoria.trimmed().isEmpty())
        previsoes.paramByName(QStringLiteral("CONTAEV")).setValue(categoria.trimmed());
    if (!centro.trimmed().isEmpty())
        previsoes.paramByName(QStringLiteral("CONTACC")).setValue(centro.trimmed());
    previsoes.open();
    std::unique_ptr<TConsultaTabela> escolha = TConsultaTabela::LocalizaTabela(dono, true, previsoes);
    escolha->setWindowTitle(QString::fromUtf8("Previsões"));
    if (ui::runModal(escolha.get()) != int(ui::ModalResult::Ok) || previsoes.isEmpty())
        return false;
    const int numero = previsoes.field(0).asInteger();
    db::Dataset &editado = numprev.dataset();
    if (editado.state() == db::DatasetState::Browse)
        editado.edit();
    numprev.setValue(numero);
    return true;
}

void TEdicaoDocFinanceiroPrevisao::ZerarPrevisao(bool receber, int numprev)
{
    if (numprev <= 0)
        return;
    db::Connection &c = ModuloDados->Empresa;
    std::optional<db::TransactionGuard> propria;
    if (!c.inTransaction())
        propria.emplace(c);
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    db::Params p;
    p.add(db::Param(QStringLiteral("N"))).setValue(numprev);
    // Conditional on the balance: of two saves realising one forecast at once, only the first
    // writes it off; the other finds no row and is refused with the forecast named.
    const int baixadas = c.execute(
        QString::fromUtf8("update %1 set VALOR = 0, VALORLCTO = 0 where NUMINT = :N and Tipo = 'Previsão' and VALOR <> 0").arg(lado), p);
    if (baixadas == 0) {
        db::Dataset d;
        d.setConnection(&c);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select Tipo from %1 where NUMINT = :N").arg(lado));
        d.paramByName(QStringLiteral("N")).setValue(numprev);
        d.open();
        if (d.isEmpty() || d.field(0).asString().trimmed() != QString::fromUtf8("Previsão"))
            throw EErro(QString::fromUtf8("Documento %1 não é uma previsão").arg(numprev));
        throw EErro(QString::fromUtf8("Previsão %1 já foi baixada").arg(numprev));
    }
    c.execute(QStringLiteral("update %1EV set VALOR = 0 where VALOR <> 0 and NUMDOC = :N").arg(lado), p);
    c.execute(QStringLiteral("update %1CC set VALOR = 0 where VALOR <> 0 and NUMDOC = :N").arg(lado), p);
    if (propria)
        propria->commit();
}

void TEdicaoDocFinanceiroPrevisao::BaixarPrevisoes(bool receber, const std::vector<int> &previsoes)
{
    std::vector<int> numeros;
    for (int n : previsoes)
        if (n > 0 && std::find(numeros.begin(), numeros.end(), n) == numeros.end())
            numeros.push_back(n);
    for (int n : numeros)
        ZerarPrevisao(receber, n);
}

int LocalizarPrevisaoDoMes(bool receber, const QString &categoria, const QString &centro, const QDate &data)
{
    if (!data.isValid())
        return 0;
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    db::Dataset d(QStringLiteral("qryPrevisaoDoMes"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    // The month as the instants after the last one of the day before it up to its own last, so a
    // due date written with its time or without falls in it either way.
    d.setSql(QString::fromUtf8("select D.NUMINT from %1 D join %1CC C on C.NUMDOC = D.NUMINT"
                               " where C.CONTAEV = :CATEGORIA and C.CONTACC = :CENTRO and D.Tipo = 'Previsão'"
                               " and D.DATAVENC > :DE and D.DATAVENC <= :ATE order by D.NUMINT")
                 .arg(lado));
    const QDate mes(data.year(), data.month(), 1);
    d.paramByName(QStringLiteral("CATEGORIA")).setValue(categoria);
    d.paramByName(QStringLiteral("CENTRO")).setValue(centro);
    const QTime fimDoDia(23, 59, 59, 999);
    d.paramByName(QStringLiteral("DE")).setValue(QDateTime(mes.addDays(-1), fimDoDia));
    d.paramByName(QStringLiteral("ATE")).setValue(QDateTime(mes.addMonths(1).addDays(-1), fimDoDia));
    d.open();
    return d.isEmpty() ? 0 : d.field(0).asInteger();
}

TListaRateio::TListaRateio(QObject *dono) : QObject(dono) { setObjectName(QStringLiteral("ListaRateio")); }
