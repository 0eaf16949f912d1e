#include "Sf/editor/ObjetosDoEditor.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/previsao/SelecionarPrevisao.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/ui/MdiHost.h"
#include "Sf/editor/ConjuntosAbertos.h"

#include <QLocale>
#include <QMainWindow>

#include <QStringList>

#include <algorithm>
#include <cmath>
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

double TSaldoInsumoObra::gravadoNoDocumento(const Linha &l) const
{
    if (DocumentoGravado <= 0 || !ModuloDados)
        return 0;
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    // what the balance functions count of this document
    q.setSql(tipo_ != 0 ? QStringLiteral("select coalesce(sum(t.QTDE), 0) from Pedidoit t join PEDIDO p on p.NUMPED = t.NUMPED "
                                         "where t.NUMPED = :D and coalesce(t.Obra, p.Obra) = :O and t.NUMREF = :I")
                        : QStringLiteral("select coalesce(sum(t.QTDE), 0) from DOCPAGIT t join DOCPAG d on d.NUMINT = t.NUMINT "
                                         "where t.NUMINT = :D and coalesce(t.Obra, d.Obra) = :O and t.NUMREF = :I"));
    q.paramByName(QStringLiteral("D")).setValue(DocumentoGravado);
    q.paramByName(QStringLiteral("O")).setValue(l.Obra);
    q.paramByName(QStringLiteral("I")).setValue(l.Insumo);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).value().toDouble();
}

QString TSaldoInsumoObra::VerificarInsumo(Linha &l) const
{
    if (!ToleranciaDaQuantidade && !ToleranciaDoValor)
        return {};
    Orcamento o = LeitorDoOrcamentoAtual()(l.Insumo, l.Obra, tipo_ != 0);
    if (!o.Saldo.isNull())
        o.Saldo = o.Saldo.toDouble() + gravadoNoDocumento(l);
    const double q = l.Qtde, v = l.Valor.value_or(0);
    bool quantidade = false, valor = false;
    double tq = 0, tv = 0;
    // an input the works did not budget counts a budget of 0: buying it needs the authoriser
    if (ToleranciaDaQuantidade) {
        tq = *ToleranciaDaQuantidade * o.Qtde.toDouble() * 0.01;
        quantidade = o.Saldo.toDouble() - q < -tq - MargemDaObra;
    }
    if (ToleranciaDoValor) {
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

void TSaldoInsumoObra::ConferirNaGravacao()
{
    if (!ToleranciaDaQuantidade)
        return;
    for (const Linha &l : linhas_) {
        // released by the authoriser: he saw the balance it leaves
        if (l.Saldo)
            continue;
        // the works row locked: two documents buying for one works are checked one after the other
        db::Dataset trava;
        trava.setConnection(&ModuloDados->Empresa);
        trava.setSql(QString::fromUtf8("update Obra set Tipo = Tipo where [Número] = :O"));
        trava.paramByName(QStringLiteral("O")).setValue(l.Obra);
        trava.execSQL();
        // the document's own items are in the balance now
        const Orcamento o = LeitorDoOrcamentoAtual()(l.Insumo, l.Obra, tipo_ != 0);
        const double tq = *ToleranciaDaQuantidade * o.Qtde.toDouble() * 0.01;
        if (o.Saldo.toDouble() < -tq - MargemDaObra)
            throw EErro(QStringLiteral("A quantidade da compra está fora dos limites de tolerância: obra %1, insumo %2, saldo %3 (tol.=%4). "
                                       "Outra compra para a obra foi gravada ao mesmo tempo; grave de novo para chamar o autorizador")
                            .arg(l.Obra)
                            .arg(l.Insumo)
                            .arg(NumeroDaMensagem(o.Saldo.toDouble()), NumeroDaMensagem(tq)));
    }
}

void TSaldoInsumoObra::RegistrarAutorizacao(int numero)
{
    ConferirNaGravacao();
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

bool TEdicaoDocFinanceiroPrevisao::SelecionarPrevisao(QWidget *dono, db::Field &numprev, const QString &categoria, const QString &centro)
{
    QDate data = Vencimento ? Vencimento() : QDate();
    if (!data.isValid())
        data = ModuloDados->ObterDataServidor();
    TSelecionarPrevisao janela(dono, Receber);
    janela.Configurar(data, true, categoria, centro);
    if (ui::runModal(&janela) != int(ui::ModalResult::Ok))
        return false;
    const std::vector<sf::previsao::TPrevisaoEscolhida> escolhidas = janela.PrevisoesEscolhidas();
    if (escolhidas.empty())
        return false;
    db::Dataset &editado = numprev.dataset();
    if (editado.state() == db::DatasetState::Browse)
        editado.edit();
    numprev.setValue(escolhidas.front().Numint);
    return true;
}

namespace {

QDate VencimentoDoRegistro(const db::Dataset &cabecalho)
{
    const db::Field *f = cabecalho.findField(QStringLiteral("DATAVENC"));
    const QDate data = f && !f->isNull() ? f->asDateTime().date() : QDate();
    return data.isValid() ? data : ModuloDados->ObterDataServidor();
}

void Definir(db::Dataset &d, const char *campo, const QVariant &valor)
{
    if (db::Field *f = d.findField(QString::fromUtf8(campo)))
        f->setValue(valor);
}

void Apagar(db::Dataset &d)
{
    if (d.isActive() && d.isEditing())
        d.cancel();
    sf::RemoverTodasAsLinhas(d);
}

} // namespace

void TEdicaoDocFinanceiroPrevisao::RealizarNoDocumento()
{
    auto *e = qobject_cast<TEdicaoDocFinanceiro *>(parent());
    if (!e)
        return;
    const bool receber = e->Receber();
    if (!JanelaRealizacao) {
        JanelaRealizacao = new TSelecionarPrevisao(e, receber);
        JanelaRealizacao->Configurar(VencimentoDoRegistro(e->TabelaEdicao), false);
    }
    if (ui::runModal(JanelaRealizacao) != int(ui::ModalResult::Ok))
        return;
    TConjuntosDaRealizacao c;
    c.Cabecalho = &e->TabelaEdicao;
    c.Itens = e->Conjunto(receber ? QStringLiteral("qryDocrecit") : QStringLiteral("qryDocpagit"));
    c.Categorias = e->Conjunto(QStringLiteral("qryDocpagev"));
    c.Centros = e->Conjunto(QStringLiteral("qryDocpagcc"));
    c.Parcelas = e->Conjunto(receber ? QStringLiteral("qryDocrecvc") : QStringLiteral("qryDocpagvc"));
    c.Documentos = &e->qryDocumentoPrincipal;
    c.AntesDeAlterarItem = [e] { e->ExecutarAntesDeAlterarItem(); };
    c.DepoisDeAlterarItem = [e] { e->ExecutarDepoisDeAlterarItem(); };
    c.AjustarTela = [e] { e->AjustarTela(); };
    RealizarPrevisoes(c);
}

void TEdicaoDocFinanceiroPrevisao::RealizarNoPedido()
{
    if (!ConjuntosDoPedido)
        return;
    TConjuntosDaRealizacao c = ConjuntosDoPedido();
    c.Pedido = true;
    if (!JanelaRealizacao) {
        auto *dono = qobject_cast<QWidget *>(parent());
        JanelaRealizacao = new TSelecionarPrevisao(dono, false);
        JanelaRealizacao->Configurar(VencimentoDoRegistro(*c.Cabecalho), false);
    }
    if (ui::runModal(JanelaRealizacao) != int(ui::ModalResult::Ok))
        return;
    RealizarPrevisoes(c);
}

QString TEdicaoDocFinanceiroPrevisao::ComandoDaClassificacao(bool receber, const std::vector<int> &previsoes)
{
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    QStringList numeros;
    for (int n : previsoes)
        numeros << QString::number(n);
    if (numeros.isEmpty())
        numeros << QStringLiteral("0");
    // A cost-centre row goes with its own category, or with the forecast's when it names none.
    return QStringLiteral("select CC.NUMDOC, coalesce(CC.CONTAEV, (select min(EV.CONTAEV) from %1EV EV where EV.NUMDOC = CC.NUMDOC)) as CONTAEV,"
                          " CC.CONTACC, CC.VALOR, CC.ID\n"
                          "from %1CC CC\n"
                          "where CC.NUMDOC in (%2)\n"
                          "order by 2, 1, 5")
        .arg(lado, numeros.join(u','));
}

void TEdicaoDocFinanceiroPrevisao::RealizarPrevisoes(const TConjuntosDaRealizacao &c)
{
    TAmpulheta ampulheta;
    const std::vector<sf::previsao::TPrevisaoEscolhida> escolhidas = JanelaRealizacao ? JanelaRealizacao->PrevisoesEscolhidas()
                                                                                        : std::vector<sf::previsao::TPrevisaoEscolhida>{};
    if (escolhidas.empty() || !c.Cabecalho)
        return;
    auto *editor = qobject_cast<TEdicaoDocFinanceiro *>(parent());
    const bool receber = !c.Pedido && editor && editor->Receber();
    try {
        PreencherDaRealizacao(c, escolhidas, receber);
    } catch (...) {
        // what was filled stays in the unsaved record; the screen follows it either way
        if (c.AjustarTela) {
            try {
                c.AjustarTela();
            } catch (...) {
            }
        }
        throw;
    }
    if (c.AjustarTela)
        c.AjustarTela();
}

void TEdicaoDocFinanceiroPrevisao::PreencherDaRealizacao(const TConjuntosDaRealizacao &c,
                                                         const std::vector<sf::previsao::TPrevisaoEscolhida> &escolhidas, bool receber)
{

    // The header from the first forecast chosen, as the window shows it.
    db::Dataset &lista = JanelaRealizacao->qryPrevisoes;
    const auto daLista = [&lista](const char *campo) { return lista.fieldByName(QString::fromUtf8(campo)).value(); };
    const auto vazio = [](const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
    db::Dataset &m = *c.Cabecalho;
    if (!m.isEditing())
        m.edit();
    if (m.fieldByName(QStringLiteral("DATAEMI")).isNull())
        m.fieldByName(QStringLiteral("DATAEMI")).setValue(ModuloDados->ObterDataServidor().startOfDay());
    for (const char *campo : {"LOCAL", "OPERACAO"})
        if (!vazio(daLista(campo)))
            Definir(m, campo, daLista(campo));
    if (const QVariant pessoa = daLista("NUMCAD"); !pessoa.isNull() && pessoa.toInt() > 0)
        Definir(m, receber ? "CLIENTE" : "FORNECEDOR", pessoa);
    if (!c.Pedido) {
        const QString coddoc = daLista("CODDOC").toString().trimmed();
        if (!coddoc.isEmpty() && c.Documentos && c.Documentos->isActive()) {
            const db::Bookmark marca = c.Documentos->bookmark();
            if (c.Documentos->locate(QStringLiteral("CODDOC"), coddoc, {}))
                Definir(m, "CODDOC", coddoc);
            c.Documentos->gotoBookmark(marca);
        }
        Definir(m, "SERDOC", daLista("SERDOC"));
        Definir(m, "HISTORICO", daLista("HISTORICO"));
        if (!vazio(daLista("CODCONTA")))
            Definir(m, "CODCONTA", daLista("CODCONTA"));
    } else {
        Definir(m, "Observação", daLista("HISTORICO"));
    }

    // The value: each forecast once, at its balance as shown.
    const auto valores = sf::previsao::ValoresPorVencimento(escolhidas);
    double total = 0;
    for (const auto &[dia, valor] : valores)
        total += valor;
    total = std::round(total * 100) / 100;
    if (c.Itens && c.Itens->isActive()) {
        db::Dataset &itens = *c.Itens;
        if (itens.isEmpty())
            itens.append();
        if (c.AntesDeAlterarItem)
            c.AntesDeAlterarItem();
        if (!itens.isEditing())
            itens.edit();
        itens.fieldByName(QStringLiteral("QTDE")).setValue(1);
        itens.fieldByName(QStringLiteral("VALOR")).setValue(total);
        if (c.DepoisDeAlterarItem)
            c.DepoisDeAlterarItem();
    } else {
        Definir(m, "VALORLCTO", total);
    }

    // The classification: the forecasts' own cost-centre rows, one category row per category.
    std::vector<int> numeros;
    for (const auto &p : escolhidas)
        if (std::find(numeros.begin(), numeros.end(), p.Numint) == numeros.end())
            numeros.push_back(p.Numint);
    if (c.Categorias && c.Centros) {
        Apagar(*c.Centros);
        Apagar(*c.Categorias);
        db::Dataset docfinc(QStringLiteral("qryDocfinc"));
        docfinc.setConnection(&ModuloDados->Empresa);
        docfinc.setLockType(db::LockType::ReadOnly);
        docfinc.setSql(ComandoDaClassificacao(receber, numeros));
        docfinc.open();
        QString categoria;
        double soma = 0;
        bool algum = false;
        const auto fecharCategoria = [&] {
            c.Categorias->append();
            Definir(*c.Categorias, "CONTAEV", categoria);
            Definir(*c.Categorias, "VALOR", std::round(soma * 100) / 100);
            c.Categorias->post();
        };
        for (; !docfinc.eof(); docfinc.next()) {
            const QString esta = docfinc.fieldByName(QStringLiteral("CONTAEV")).asString();
            if (algum && esta != categoria) {
                fecharCategoria();
                soma = 0;
            }
            categoria = esta;
            algum = true;
            const double valor = docfinc.fieldByName(QStringLiteral("VALOR")).asFloat();
            soma += valor;
            c.Centros->append();
            Definir(*c.Centros, "CONTAEV", esta);
            Definir(*c.Centros, "CONTACC", docfinc.fieldByName(QStringLiteral("CONTACC")).value());
            Definir(*c.Centros, "NUMPREV", docfinc.fieldByName(QStringLiteral("NUMDOC")).asInteger());
            Definir(*c.Centros, "VALOR", valor);
            c.Centros->post();
        }
        if (algum)
            fecharCategoria();
        c.Categorias->first();
        c.Centros->first();
    }

    // The instalments: the earliest day on the header, one row for each later day.
    if (c.Parcelas) {
        Apagar(*c.Parcelas);
        if (!m.isEditing())
            m.edit();
        Definir(m, "DATAVENC", valores.front().first.startOfDay());
        Definir(m, "VALOR", valores.front().second);
        for (size_t i = 1; i < valores.size(); ++i) {
            c.Parcelas->append();
            Definir(*c.Parcelas, "DATAVENC", valores[i].first.startOfDay());
            Definir(*c.Parcelas, "VALOR", valores[i].second);
            c.Parcelas->post();
        }
        c.Parcelas->first();
    }
}

void TEdicaoDocFinanceiroPrevisao::ZerarPrevisao(bool receber, int numprev)
{
    if (numprev > 0)
        ZerarPrevisao(ModuloDados->Empresa, receber, numprev);
}

void TEdicaoDocFinanceiroPrevisao::ZerarPrevisao(db::Connection &c, bool receber, int numprev)
{
    if (numprev <= 0)
        return;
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
