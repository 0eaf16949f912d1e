/*
 * Asks for a period, a customer and a product filter, and hands them to a data form that computes
 * the packaging report as text lines. One options window and one data form serve both reports,
 * told apart by variante_. CriarTelaDeVisualizacao copies the options into the form when it is
 * made; AplicarFiltroNaQueryPrincipal puts the options and the filter on the main query and passes
 * the filter on to the form. That has to happen before the first call of Linhas, which computes
 * once and keeps the result.
 */
#include "PD/embalagem/RelEmbalagens.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace pd {

namespace {

QString tituloDaEmbalagem(TVarianteDaEmbalagem v)
{
    return v == TVarianteDaEmbalagem::Detalhado ? QStringLiteral("Consumo de embalagens por produto") : QString::fromUtf8("Relatório de embalagens resumido");
}

// Finds no rows and only gives the columns, under the same alias r that the filter uses in
// ConsultaDosProdutosEmbalados.
const char *const kCamposDaEmbalagem = "select r.Numref as numref, r.Ident as ident, r.Codref as codref from REF r where 1 = 0";

}

TEmbalagensVisualizacao::TEmbalagensVisualizacao(QWidget *dono, TVarianteDaEmbalagem variante, const TOpcoesDaEmbalagem &opcoes)
    : TVisualizacaoDoEstoque(dono,
                             variante == TVarianteDaEmbalagem::Detalhado ? QStringLiteral("ConsumoEmbalagemPorProdutoVisualizacao")
                                                                         : QStringLiteral("RelatorioDeEmbalagensResumidoVisualizacao"),
                             tituloDaEmbalagem(variante)),
      variante_(variante), opcoes_(opcoes)
{
    // The statement starts without the operator's filter; AplicarFiltroNaQueryPrincipal puts the
    // filtered one in its place.
    Ligar(Movimento, ConsultaDosProdutosEmbalados(variante, opcoes.Cliente.has_value(), {}), QStringLiteral("Linhas"), report::Orientation::Portrait);
    if (variante == TVarianteDaEmbalagem::Resumido)
        setWindowTitle(QString::fromUtf8("Relatório de Vendas de produtos acabados (Peso bruto/Peso Líquido)"));
}

const QStringList &TEmbalagensVisualizacao::Linhas()
{
    // The flag is set only after LerEmbalagens returns, so a call that raised is tried again. Once
    // it is set, later changes to Filtro or ValoresDoFiltro have no effect on this form.
    if (!calculado_) {
        linhas_ = LerEmbalagens(ModuloDados->Empresa, variante_, opcoes_, Filtro, ValoresDoFiltro);
        calculado_ = true;
    }
    return linhas_;
}

QStringList TEmbalagensVisualizacao::TextoDasLinhas() { return Linhas(); }

TEmbalagens::TEmbalagens(QWidget *dono, TVarianteDaEmbalagem variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono,
                          variante == TVarianteDaEmbalagem::Detalhado ? QStringLiteral("ConsumoEmbalagemPorProduto")
                                                                      : QStringLiteral("RelatorioDeEmbalagensResumido"),
                          tituloDaEmbalagem(variante), kCamposDaEmbalagem, std::move(solicitante)),
      variante_(variante)
{
    // the current month of the server to start with
    const TPeriodo periodo = Periodo(pgnOpcoes, QString::fromUtf8("Período"), QStringLiteral("grpPeriodo"), QStringLiteral("edtDataini"),
                                     QStringLiteral("edtDatafim"));
    edtDataini = periodo.Inicio;
    edtDatafim = periodo.Fim;
    // The cast needs Periodo to lay the group out with a QGridLayout; the customer goes on row 1
    // of that same grid.
    auto *lp = qobject_cast<QGridLayout *>(periodo.Grupo->layout());
    // The list offers the CADASTRO entries that have a row in CLIENTE, ordered by name; the name
    // is the first column and the code the second.
    const TCodigoDaLista clientes = CodigoDaLista(
        periodo.Grupo, QStringLiteral("edtCliente"), QStringLiteral("cbxCliente"), 9,
        QStringLiteral("select c.Nomecad, c.Numcad from CADASTRO c where exists (select 1 from CLIENTE k where k.CLIENTE = c.NUMCAD) order by c.Nomecad"));
    edtCliente = clientes.Codigo;
    cbxCliente = clientes.Lista;
    auto *cliente = new QLabel(QStringLiteral("Cliente"), periodo.Grupo);
    cliente->setBuddy(edtCliente);
    lp->addWidget(cliente, 1, 0);
    lp->addWidget(edtCliente, 1, 1);
    lp->addWidget(cbxCliente, 1, 2, 1, 2);
    NaPagina(periodo.Grupo);
    Concluir({QStringLiteral("r.Numref"), QStringLiteral("r.Ident"), QStringLiteral("r.Codref")});
}

TOpcoesDaEmbalagem TEmbalagens::Opcoes() const
{
    TOpcoesDaEmbalagem o{edtDataini->date(), edtDatafim->date(), std::nullopt};
    // A code of only spaces leaves Cliente unset, which means every customer; " 42 " gives 42 and
    // "42a" raises.
    const QString codigo = edtCliente->text().trimmed();
    if (!codigo.isEmpty()) {
        bool ok = false;
        const qint64 n = codigo.toLongLong(&ok);
        if (!ok)
            throw EErro(QString::fromUtf8("O código do cliente deve ser um número."));
        o.Cliente = n;
    }
    return o;
}

TVisualizacaoDeRelatorio *TEmbalagens::CriarTelaDeVisualizacao()
{
    // The period is checked first, so that a refused one makes no data form. The form gets a copy
    // of the options, and later edits in this window don't change it.
    ValidarPeriodo(edtDataini->date(), edtDatafim->date());
    return new TEmbalagensVisualizacao(ui::mainWindow(), variante_, Opcoes());
}

void TEmbalagens::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TEmbalagensVisualizacao *>(ObterTelaDeVisualizacao());
    const TCondicaoParametrizada condicao = CondicaoDoFiltro();
    const TOpcoesDaEmbalagem o = Opcoes();
    // The new statement goes in before the values, because its parameters depend on its text:
    // Cliente is there only when a customer was given.
    TrocarConsultaPrincipal(ConsultaDosProdutosEmbalados(variante_, o.Cliente.has_value(), condicao.texto), condicao);
    db::Dataset &q = ObterQueryPrincipal();
    // Sets a parameter by name and passes over one that the statement doesn't have.
    const auto por = [&](const char *nome, const QVariant &v) {
        if (db::Param *p = q.params().find(QString::fromLatin1(nome)))
            p->setValue(v);
    };
    por("DataIni", QDateTime(o.Inicio, QTime(0, 0)));
    por("DepoisDoFim", QDateTime(o.Fim.addDays(1), QTime(0, 0)));
    if (o.Cliente)
        por("Cliente", *o.Cliente);
    if (tela) {
        tela->Filtro = condicao.texto;
        tela->ValoresDoFiltro.clear();
        // The copy takes every parameter of the query, the dates and the customer included;
        // LerEmbalagens inserts its own values for those over them. With no filter the map stays
        // empty.
        for (const db::Param &p : q.params())
            if (!condicao.texto.isEmpty())
                tela->ValoresDoFiltro.insert(p.name(), p.value());
    }
}

QString TEmbalagens::DescricaoDasOpcoes()
{
    // The description shows the code as typed, not the customer's name, and has no customer line
    // when the code is blank.
    const QString cliente = edtCliente->text().trimmed();
    return QString::fromUtf8("Período de %1 até %2").arg(edtDataini->date().toString(QStringLiteral("dd/MM/yyyy")), edtDatafim->date().toString(QStringLiteral("dd/MM/yyyy")))
           + (cliente.isEmpty() ? QString() : QStringLiteral("\r\nCliente: ") + cliente);
}

void AbrirConsumoEmbalagemPorProduto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEmbalagens(ui::mainWindow(), TVarianteDaEmbalagem::Detalhado, std::move(solicitante)));
}

void AbrirRelatorioDeEmbalagensResumido(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEmbalagens(ui::mainWindow(), TVarianteDaEmbalagem::Resumido, std::move(solicitante)));
}

void RegistrarEmbalagens()
{
    // Each action opens a new window and passes on the requester taken from the menu's request.
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::immEmbalagemporprodutoDetalhado, [](const TPedidoDoMenu &p) { AbrirConsumoEmbalagemPorProduto(p.Solicitante()); }},
                            {itm::immEmbalagemporprodutoResumido, [](const TPedidoDoMenu &p) { AbrirRelatorioDeEmbalagensResumido(p.Solicitante()); }}});
}

}
