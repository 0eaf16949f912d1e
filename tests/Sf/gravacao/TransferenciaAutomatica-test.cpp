// An entry for direct consumption or with automatic transfer sends its items on once saved: one
// transfer per branch its items are destined to, an output for direct consumption, each item
// carried once however often the entry is saved; with automatic movements all of it is one
// transaction with the entry.
#include "Sf/gravacao/TransferenciaAutomatica.h"
#include "Sf/parcelas/ClassificacaoPorPedidos.h"
#include "Sf/itens/BuscarPedido.h"
#include "Sf/itens/BensDestino.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>

#include <cmath>
#include <memory>
#include <tuple>

namespace transferenciaautomatica_teste {

// The checks before saving have tests of their own.
class Entrada : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

// A kept editor whose save fails for one destination.
class Recusa : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    QString Destino;
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
    void AposGravarRegistro() override
    {
        TEdicaoDocFinanceiro::AposGravarRegistro();
        if (TabelaEdicao.fieldByName(QStringLiteral("DESTINO")).asString().trimmed() == Destino)
            throw EErro(QStringLiteral("Falha injetada"));
    }
};

class TransferenciaAutomatica : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, "Nenhum"));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarLocalPorItem", "S"));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ConsDirValor", "Valor"));
        Sql(QStringLiteral(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')\n"
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('002', 'Campinas', 'SP')\n"
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('003', 'Santos', 'SP')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('002', 'Oficina', '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('003', 'Pátio', '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('010', 'Campinas', '002')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('020', 'Santos', '003')\n"
            "insert into REF (Numref, Ident, Tipo) values (1, 'Parafuso', 'G')\n"
            "insert into REF (Numref, Ident, Tipo) values (2, 'Porca', 'G')\n"
            "insert into REF (Numref, Ident, Tipo) values (3, 'Arruela', 'G')\n"
            "insert into PEDIDO (NUMPED, DATAEMI, SITPED, LOCAL) values (1, '2026-05-01', 'A', '001')"));
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &select)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static int Contar(const QString &deOnde) { return Valor(QStringLiteral("count(*) from ") + deOnde).toInt(); }
    // The rows of a query, one line each, columns joined by blanks.
    static QStringList Linhas(const QString &select)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList c;
            for (int i = 0; i < d.fieldCount(); ++i)
                c << d.field(i).asString().trimmed();
            r << c.join(u' ');
        }
        return r;
    }
    // An order line destined to a local.
    static int LinhaDoPedido(int numref, const char *local)
    {
        Sql(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, LOCALIT) values (1, %1, 10, 1, %2)")
                .arg(numref)
                .arg(local ? QStringLiteral("'%1'").arg(QString::fromLatin1(local)) : QStringLiteral("NULL")));
        return Valor(QStringLiteral("max(ID_ITEM) from Pedidoit")).toInt();
    }
    std::unique_ptr<Entrada> Nova(int tipo)
    {
        auto e = std::make_unique<Entrada>(nullptr, tipo, 1, QStringLiteral("DOCPAG"));
        EXPECT_FALSE(e->NaoInicializado());
        e->Interativo = false;
        db::Dataset &m = e->TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
        m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        m.fieldByName(QStringLiteral("DATENT")).setValue(QDateTime(QDate(2026, 5, 11), QTime(9, 30)));
        m.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Entrada"));
        return e;
    }
    static void Item(TEdicaoDocFinanceiro &e, int numref, double qtde, double valor, int linhaDoPedido = 0)
    {
        e.AlterarItemDoDocumento(true, [&](db::Dataset &d) {
            d.fieldByName(QStringLiteral("NUMREF")).setValue(numref);
            d.fieldByName(QStringLiteral("QTDE")).setValue(qtde);
            d.fieldByName(QStringLiteral("VALOR")).setValue(valor);
            if (linhaDoPedido > 0)
                d.fieldByName(QStringLiteral("Id_ItemPedidoIt")).setValue(linhaDoPedido);
        });
    }
    static QString Gravar(TEdicaoDocFinanceiro &e, int *numero = nullptr)
    {
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        if (numero)
            *numero = chave;
        return mensagem;
    }
    // The generated documents, in the order they were saved: kind, local, destination, items.
    static QStringList Gerados()
    {
        return Linhas(QStringLiteral(
            "d.TIPO, d.LOCAL, coalesce(d.DESTINO, '-'), (select count(*) from DOCRECIT i where i.NUMINT = d.NUMINT) "
            "from DOCREC d order by d.NUMINT"));
    }
};

// The operator saves every dialog shown; answer 0 gives the next one up instead.
struct Operador {
    int vistos = 0;
    int desistirNo = 0;
    QStringList recusas;
    ui::ScopedModalRunner runner{[this](QWidget *janela) {
        auto *g = qobject_cast<TEdicaoDocFinanceiro *>(janela);
        if (!g)
            return 0;
        if (++vistos == desistirNo) {
            g->btnCancelar->click();
            return int(ui::ModalResult::Cancel);
        }
        QString m;
        g->GravarRegistro(false, m, nullptr, true);
        if (!m.isEmpty())
            recusas << m;
        return int(ui::ModalResult::Ok);
    }};
};

// Kind 9: one transfer per other branch, in branch order, without the items that stay; the
// items are linked and a second save moves nothing; all at the entry's local moves nothing.
TEST_F(TransferenciaAutomatica, EntradaDeTipo9TransfereUmaVezPorFilial)
{
    const int santos = LinhaDoPedido(1, "020"), campinas = LinhaDoPedido(2, "010"), fica = LinhaDoPedido(3, nullptr);
    Operador operador;
    {
        auto e = Nova(9);
        Item(*e, 1, 4, 2.5, santos);
        Item(*e, 2, 3, 1.0, campinas);
        Item(*e, 3, 2, 1.0, fica);
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        EXPECT_TRUE(operador.recusas.isEmpty()) << operador.recusas.join(u'\n').toStdString();
        EXPECT_EQ(Gerados(), (QStringList{QStringLiteral("Transferência 001 010 1"), QStringLiteral("Transferência 001 020 1")}));
        EXPECT_EQ(Linhas(QStringLiteral("r.LOCALIT, r.NUMREF, r.QTDE from DOCRECIT r inner join DOCPAGIT p on p.ID_ITEM = r.IEVinculado "
                                        "where p.NUMINT = %1 order by r.LOCALIT").arg(numint)),
                  (QStringList{QStringLiteral("010 2 3"), QStringLiteral("020 1 4")}));
        // the transfer between branches took kind 11, kept for the next branch
        EXPECT_TRUE(e->Gerados.EntreFiliais);
        EXPECT_FALSE(e->Gerados.MesmaFilial);
        EXPECT_EQ(operador.vistos, 2);
        // saved again, nothing is left to move
        e->TabelaEdicao.edit();
        e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Entrada revista"));
        ASSERT_EQ(Gravar(*e), QString());
        EXPECT_EQ(Gerados().size(), 2);
        EXPECT_EQ(operador.vistos, 2);
    }
    {
        auto e = Nova(9);
        Item(*e, 3, 5, 1.0, LinhaDoPedido(3, "001"));
        ASSERT_EQ(Gravar(*e), QString());
        EXPECT_EQ(Gerados().size(), 2);
    }
}

// One branch, items for the entry's local and for two others: one kind-12 transfer to the first
// item's destination holding the two others, each with its own local.
TEST_F(TransferenciaAutomatica, MesmaFilialEmUmaTransferencia)
{
    Operador operador;
    auto e = Nova(9);
    Item(*e, 1, 1, 1.0, LinhaDoPedido(1, "002"));
    Item(*e, 2, 2, 1.0, LinhaDoPedido(2, "001"));
    Item(*e, 3, 3, 1.0, LinhaDoPedido(3, "003"));
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_TRUE(e->Gerados.MesmaFilial);
    EXPECT_EQ(Gerados(), QStringList{QStringLiteral("Transferência 001 002 2")});
    EXPECT_EQ(Linhas(QStringLiteral("LOCALIT, NUMREF from DOCRECIT order by NUMREF")),
              (QStringList{QStringLiteral("002 1"), QStringLiteral("003 3")}));
}

// Kind 8: the transfer to the other branch and one output with every item, made once however
// often the entry is saved; a dialog given up ends the generation.
TEST_F(TransferenciaAutomatica, ConsumoDiretoGeraUmaSaidaComTodosOsItens)
{
    Operador operador;
    auto e = Nova(8);
    Item(*e, 1, 4, 2.0, LinhaDoPedido(1, "010"));
    Item(*e, 2, 1, 3.0);
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_TRUE(operador.recusas.isEmpty()) << operador.recusas.join(u'\n').toStdString();
    // the branch of the entry has only the output; Campinas' transfer carries its item and its
    // output, at the destination, both
    EXPECT_EQ(Gerados(), (QStringList{QStringLiteral("Saída 001 - 1"), QStringLiteral("Transferência 001 010 1"),
                                      QStringLiteral("Saída 010 - 1")}));
    EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCREC where SaidaDireta = 'S'")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("DATENTTRF from DOCREC where TIPO = 'Transferência'")).toDateTime(),
              QDateTime(QDate(2026, 5, 11), QTime(9, 30)));
    ASSERT_EQ(Gravar(*e), QString());
    e->TabelaEdicao.edit();
    e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Outra vez"));
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Gerados().size(), 3);

    // the first dialog given up: nothing after it is built, the entry stays
    Operador desiste;
    desiste.desistirNo = 1;
    auto outra = Nova(8);
    Item(*outra, 1, 1, 1.0, LinhaDoPedido(1, "010"));
    int numint = 0;
    ASSERT_EQ(Gravar(*outra, &numint), QString());
    EXPECT_EQ(desiste.vistos, 1);
    EXPECT_EQ(Contar(QStringLiteral("DOCPAG where NUMINT = %1").arg(numint)), 1);
    EXPECT_EQ(Gerados().size(), 3);
}

// The generated output takes its classification from the purchase order of the entry's items,
// spread over its own value.
TEST_F(TransferenciaAutomatica, ASaidaGeradaClassificadaPeloPedido)
{
    Sql(QStringLiteral("insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (1, '3.01', 6), (1, '3.02', 4)\n"
                       "insert into PEDIDOCC (NUMPED, CONTAEV, CONTACC, VALOR) values (1, '9.99', 'ADM', 10)\n"
                       "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'PSUL')\n"
                       "update PEDIDO set FORNECEDOR = 10 where NUMPED = 1"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (10, 'Parafusos do Sul')"));
    Operador operador;
    auto e = Nova(8);
    e->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).setValue(10);
    const int linha = LinhaDoPedido(1, nullptr);
    e->AlterarItemDoDocumento(true, [&](db::Dataset &d) {
        d.fieldByName(QStringLiteral("NUMREF")).setValue(1);
        d.fieldByName(QStringLiteral("QTDE")).setValue(4);
        d.fieldByName(QStringLiteral("VALOR")).setValue(2.5);
        d.fieldByName(QStringLiteral("Id_ItemPedidoIt")).setValue(linha);
        d.fieldByName(QStringLiteral("PEDIDO")).setValue(1);
    });
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_TRUE(operador.recusas.isEmpty()) << operador.recusas.join(u'\n').toStdString();
    const int saida = Valor(QStringLiteral("max(NUMINT) from DOCREC where SaidaDireta = 'S'")).toInt();
    ASSERT_GT(saida, 0);
    EXPECT_EQ(Linhas(QStringLiteral("CONTAEV, VALOR from DOCRECEV where NUMDOC = %1 order by CONTAEV").arg(saida)),
              (QStringList{QStringLiteral("3.01 6"), QStringLiteral("3.02 4")}));
    EXPECT_EQ(Linhas(QStringLiteral("CONTAEV, CONTACC, VALOR from DOCRECCC where NUMDOC = %1 order by CONTAEV").arg(saida)),
              (QStringList{QStringLiteral("3.01 ADM 6"), QStringLiteral("3.02 ADM 4")}));
}

// With the consuming assets asked for, the output carries each item once per asset it was given
// to, with that asset and quantity, linked to the entry's item; its cost centres are the assets',
// each category of the order split by the assets' shares. An item given no asset goes whole.
TEST_F(TransferenciaAutomatica, SaidaPorBemDestino)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("PedirBemConsumidor", "S"));
    Sql(QStringLiteral("insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (1, '3.01', 6), (1, '3.02', 4)\n"
                       "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'PSUL')\n"
                       "update PEDIDO set FORNECEDOR = 10 where NUMPED = 1\n"
                       "insert into BENS (NUMBEM, CONTACC) values (70, 'FROTA'), (71, 'OBRA')"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (10, 'Parafusos do Sul')"));
    Operador operador;
    auto e = Nova(8);
    ASSERT_TRUE(e->Estado.Parametros.PedirBemConsumidor);
    e->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).setValue(10);
    const int linha = LinhaDoPedido(1, nullptr);
    const int temporario = sf::NovoIdTemporario(*e);
    e->AlterarItemDoDocumento(true, [&](db::Dataset &d) {
        d.fieldByName(QStringLiteral("NUMREF")).setValue(1);
        d.fieldByName(QStringLiteral("QTDE")).setValue(4);
        d.fieldByName(QStringLiteral("VALOR")).setValue(2.5);
        d.fieldByName(QStringLiteral("Id_ItemPedidoIt")).setValue(linha);
        d.fieldByName(QStringLiteral("PEDIDO")).setValue(1);
        d.fieldByName(QStringLiteral("ID_TEMP")).setValue(temporario);
    });
    sf::AdicionarDestinoDoBem(*e, temporario, 70, 3);
    sf::AdicionarDestinoDoBem(*e, temporario, 71, 1);
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_TRUE(operador.recusas.isEmpty()) << operador.recusas.join(u'\n').toStdString();
    const int saida = Valor(QStringLiteral("max(NUMINT) from DOCREC where SaidaDireta = 'S'")).toInt();
    ASSERT_GT(saida, 0);
    EXPECT_EQ(Linhas(QStringLiteral("i.NUMREF, i.QTDE, i.BEM, i.VALOR from DOCRECIT i inner join DOCPAGIT p on p.ID_ITEM = i.IEVinculado "
                                    "where i.NUMINT = %1 order by i.BEM").arg(saida)),
              (QStringList{QStringLiteral("1 3 70 2,5"), QStringLiteral("1 1 71 2,5")}));
    EXPECT_EQ(Linhas(QStringLiteral("CONTAEV, CONTACC, VALOR from DOCRECCC where NUMDOC = %1 order by CONTAEV, CONTACC").arg(saida)),
              (QStringList{QStringLiteral("3.01 FROTA 4,5"), QStringLiteral("3.01 OBRA 1,5"), QStringLiteral("3.02 FROTA 3"),
                           QStringLiteral("3.02 OBRA 1")}));
    // saved again, nothing moves twice
    e->TabelaEdicao.edit();
    e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Outra vez"));
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Contar(QStringLiteral("DOCREC where SaidaDireta = 'S'")), 1);
    sf_teste::DefinirParametroDaEmpresa("PedirBemConsumidor", nullptr);
}

// "Informar bens destino": the window starts from the quantity of an item that names an order,
// refuses a row without an asset, and on OK the item's quantity is the sum of its destinations;
// opened again it lists them.
TEST_F(TransferenciaAutomatica, BensDestinoInformadosNaJanela)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("PedirBemConsumidor", "S"));
    auto e = Nova(8);
    ASSERT_NE(e->GradeDeItens()->findChild<QAction *>(QStringLiteral("ppiBensDestino")), nullptr);
    db::Dataset &itens = *e->ItensDoDocumento();
    itens.append();
    itens.fieldByName(QStringLiteral("NUMREF")).setValue(1);
    itens.fieldByName(QStringLiteral("QTDE")).setValue(5);
    itens.fieldByName(QStringLiteral("VALOR")).setValue(2.0);
    // the order's own validation is not what is tested here
    itens.fieldByName(QStringLiteral("PEDIDO")).onValidate.clear();
    itens.fieldByName(QStringLiteral("PEDIDO")).setValue(1);
    QStringList vistas;
    int tentativas = 0;
    {
        ui::ScopedModalRunner operador([&](QWidget *w) {
            auto *j = qobject_cast<TEdicaoDocFinBensDestino *>(w);
            if (!j)
                return int(ui::ModalResult::Cancel);
            EXPECT_EQ(j->windowTitle(), QStringLiteral("Bens destino para este produto"));
            for (int l = 0; l < j->grdBens->rowCount(); ++l)
                vistas << j->grdBens->item(l, 0)->text() + u'/' + j->grdBens->item(l, 1)->text();
            // the asset of the first row is still to be told: refused, the window stays
            j->btnIncluirClick();
            j->grdBens->item(1, 0)->setText(QStringLiteral("71"));
            j->grdBens->item(1, 1)->setText(QStringLiteral("1,5"));
            EXPECT_THROW(j->btnOKClick(), EErro);
            ++tentativas;
            j->grdBens->item(0, 0)->setText(QStringLiteral("70"));
            j->grdBens->item(0, 1)->setText(QStringLiteral("3"));
            j->btnOKClick();
            return j->result();
        });
        ASSERT_TRUE(sf::InformarBensDestino(*e));
    }
    EXPECT_EQ(tentativas, 1);
    EXPECT_EQ(vistas, QStringList{QStringLiteral("/5,0000")});
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("QTDE")).asFloat(), 4.5);
    const int id = itens.fieldByName(QStringLiteral("ID_TEMP")).asInteger();
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(TEdicaoDocFinBensDestino::ObterTotalDoItem(*e, id), 4.5);
    EXPECT_DOUBLE_EQ(TEdicaoDocFinBensDestino::ObterTotalDoItem(*e, 0), 4.5);
    vistas.clear();
    {
        ui::ScopedModalRunner operador([&](QWidget *w) {
            auto *j = qobject_cast<TEdicaoDocFinBensDestino *>(w);
            if (!j)
                return int(ui::ModalResult::Cancel);
            for (int l = 0; l < j->grdBens->rowCount(); ++l)
                vistas << j->grdBens->item(l, 0)->text() + u'/' + j->grdBens->item(l, 1)->text();
            return int(ui::ModalResult::Cancel);
        });
        EXPECT_FALSE(sf::InformarBensDestino(*e));
    }
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("70/3,0000"), QStringLiteral("71/1,5000")}));
    itens.cancel();
    sf_teste::DefinirParametroDaEmpresa("PedirBemConsumidor", nullptr);
}

// Without categories the assets' distribution refuses; with categories per item both lists
// come from the items, each item's cost centre its own or its asset's.
TEST_F(TransferenciaAutomatica, CentrosDeCustoPelosBens)
{
    Sql(QStringLiteral("insert into BENS (NUMBEM, CONTACC) values (70, 'FROTA'), (71, 'OBRA')"));
    for (bool porItem : {false, true}) {
        SCOPED_TRACE(porItem);
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCategoriaPorItem", porItem ? "S" : "N"));
        TEdicaoDocFinanceiro s(nullptr, 10, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(s.NaoInicializado());
        s.Interativo = false;
        if (!s.TabelaEdicao.isEditing())
            s.TabelaEdicao.edit();
        for (const auto &[bem, centro, categoria] : {std::tuple{70, "", "3.01"}, std::tuple{71, "", "3.02"}, std::tuple{71, "LOJA", "3.02"}})
            s.AlterarItemDoDocumento(true, [&](db::Dataset &d) {
                d.fieldByName(QStringLiteral("NUMREF")).setValue(1);
                d.fieldByName(QStringLiteral("QTDE")).setValue(1);
                d.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
                d.fieldByName(QStringLiteral("BEM")).setValue(bem);
                if (*centro)
                    d.fieldByName(QStringLiteral("CentroCustoIT")).setValue(QString::fromLatin1(centro));
                d.fieldByName(QStringLiteral("CategoriaIT")).setValue(QString::fromLatin1(categoria));
            });
        db::Dataset &centros = *s.Conjunto(QStringLiteral("qryDocpagcc"));
        db::Dataset &categorias = *s.Conjunto(QStringLiteral("qryDocpagev"));
        if (!porItem) {
            EXPECT_THROW(sf::DistribuirCentrosDeCustoPelosBens(s, centros, *s.ItensDoDocumento(), 30, categorias), EErro);
            continue;
        }
        sf::DistribuirCentrosDeCustoPelosBens(s, centros, *s.ItensDoDocumento(), 60, categorias);
        QStringList cats, ccs;
        for (categorias.first(); !categorias.eof(); categorias.next())
            cats << categorias.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed() + u' ' + categorias.fieldByName(QStringLiteral("VALOR")).asString();
        for (centros.first(); !centros.eof(); centros.next())
            ccs << centros.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed() + u' ' + centros.fieldByName(QStringLiteral("CONTACC")).asString().trimmed()
                       + u' ' + centros.fieldByName(QStringLiteral("VALOR")).asString();
        cats.sort();
        ccs.sort();
        EXPECT_EQ(cats, (QStringList{QStringLiteral("3.01 20"), QStringLiteral("3.02 40")}));
        EXPECT_EQ(ccs, (QStringList{QStringLiteral("3.01 FROTA 20"), QStringLiteral("3.02 LOJA 20"), QStringLiteral("3.02 OBRA 20")}));
    }
    sf_teste::DefinirParametroDaEmpresa("UsarCategoriaPorItem", nullptr);
}

// "Distribuir conforme bens" of the category tab is the classification's distribution by the
// items: outside the linked mode each item's value goes to its asset's cost centre.
TEST_F(TransferenciaAutomatica, DistribuirConformeBensNaAba)
{
    Sql(QStringLiteral("insert into BENS (NUMBEM, CONTACC) values (70, 'FROTA'), (71, 'OBRA')"));
    auto e = Nova(7);
    auto *rotulo = e->findChild<QLabel *>(QStringLiteral("lblDistCCBemCls"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Distribuir conforme bens"));
    ASSERT_TRUE(rotulo->isEnabled());
    e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).setValue(40.0);
    for (const auto &[bem, valor] : {std::pair{70, 30.0}, std::pair{71, 10.0}})
        e->AlterarItemDoDocumento(true, [&](db::Dataset &d) {
            d.fieldByName(QStringLiteral("NUMREF")).setValue(1);
            d.fieldByName(QStringLiteral("QTDE")).setValue(1);
            d.fieldByName(QStringLiteral("VALOR")).setValue(valor);
            d.fieldByName(QStringLiteral("BEM")).setValue(bem);
        });
    QTest::mouseClick(rotulo, Qt::LeftButton);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    db::Dataset &centros = *e->Conjunto(QStringLiteral("qryDocpagcc"));
    QStringList ccs;
    for (centros.first(); !centros.eof(); centros.next())
        ccs << centros.fieldByName(QStringLiteral("CONTACC")).asString().trimmed() + u' ' + centros.fieldByName(QStringLiteral("VALOR")).asString();
    ccs.sort();
    EXPECT_EQ(ccs, (QStringList{QStringLiteral("FROTA 30"), QStringLiteral("OBRA 10")}));
}

// The value an item carries: the entry's with "Valor"; with "E" only an entry value of 0 is
// carried, any other stays what the product gave; the parameters fill the transfer's header.
TEST_F(TransferenciaAutomatica, ValorEParametrosDoDocumentoGerado)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("OprNaTransferenciaAutomatica", "TRF"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DocNaTransferenciaAutomatica", "NFT"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CFOPTransferencia", "5152"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CFOPTransferenciaDestino", "1152"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ConsDirHistórico", "Consumo"));
    Sql(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('TRF', 'Transferência')"));
    Sql(QStringLiteral("insert into DOCUMENT (coddoc, descdoc, tipo) values ('NFT', 'Nota de transferência', 'Transferência')"));
    struct Caso {
        const char *consDirValor;
        double valorDaEntrada;
        double esperado; // < 0: whatever the product gave, not the entry's
    };
    const Caso casos[] = {{"Valor", 2.5, 2.5}, {"E", 0.0, 0.0}, {"E", 2.5, -1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.consDirValor) + " " + std::to_string(c.valorDaEntrada));
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ConsDirValor", c.consDirValor));
        Operador operador;
        auto e = Nova(9);
        Item(*e, 1, 4, c.valorDaEntrada, LinhaDoPedido(1, "010"));
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        const QString item = QStringLiteral(" from DOCRECIT r inner join DOCPAGIT p on p.ID_ITEM = r.IEVinculado where p.NUMINT = %1").arg(numint);
        ASSERT_EQ(Contar(item.mid(6)), 1);
        const double valor = Valor(QStringLiteral("r.VALOR") + item).toDouble();
        if (c.esperado >= 0)
            EXPECT_NEAR(valor, c.esperado, 1e-9);
        else
            EXPECT_GT(std::abs(valor - c.valorDaEntrada), 1e-9);
        const QString doc = QStringLiteral(" from DOCREC where NUMINT = (select max(r.NUMINT)") + item + u')';
        EXPECT_EQ(Linhas(QStringLiteral("OPERACAO, CODDOC, CodFis, CODFISTRF, HISTORICO") + doc),
                  QStringList{QStringLiteral("TRF NFT 5152 1152 Consumo - Transferência")});
    }
}

// With automatic movements the entry and its transfers are one transaction: a failure in the
// second branch's document leaves neither, the entry shows what was typed and the kept editors
// are given up; saved again without the failure, everything is written once.
TEST_F(TransferenciaAutomatica, MovimentacoesAutomaticasNumaTransacao)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("MovimentacoesAutomaticas", "S"));
    auto e = Nova(9);
    ASSERT_TRUE(e->Estado.Parametros.MovimentacoesAutomaticas);
    auto *recusa = new Recusa(e.get(), 11, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(recusa->NaoInicializado());
    recusa->Destino = QStringLiteral("020");
    e->Gerados.EntreFiliais = recusa;
    Item(*e, 1, 4, 2.5, LinhaDoPedido(1, "010"));
    Item(*e, 2, 3, 1.0, LinhaDoPedido(2, "020"));
    const int documentos = Contar(QStringLiteral("DOCPAG"));
    EXPECT_EQ(Gravar(*e), QStringLiteral("Falha injetada"));
    EXPECT_EQ(Contar(QStringLiteral("DOCPAG")), documentos);
    EXPECT_EQ(Contar(QStringLiteral("DOCREC")), 0);
    EXPECT_EQ(Contar(QStringLiteral("DOCRECIT")), 0);
    EXPECT_TRUE(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).isNull()
                || e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger() <= 0);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Entrada"));
    EXPECT_EQ(e->ItensDoDocumento()->recordCount(), 2);
    EXPECT_FALSE(e->Gerados.EntreFiliais);

    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    EXPECT_EQ(Gerados(), (QStringList{QStringLiteral("Transferência 001 010 1"), QStringLiteral("Transferência 001 020 1")}));
    EXPECT_EQ(Contar(QStringLiteral("DOCPAGIT where NUMINT = %1").arg(numint)), 2);
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Gerados().size(), 2);
}

// The branch-transfer window's list: numbers only, the server's dates, the entry local of the
// branch's first item; a document built twice for one item is refused by its save.
TEST_F(TransferenciaAutomatica, ListaDeEntradasEItemJaTransferido)
{
    EXPECT_EQ(sf::NumerosDasEntradas(QStringLiteral("(12, 15)")), (QVariantList{12, 15}));
    EXPECT_EQ(sf::NumerosDasEntradas(QStringLiteral("()")), QVariantList{});
    EXPECT_THROW(sf::NumerosDasEntradas(QStringLiteral("(12) or 1=1")), EErro);

    int primeira = 0, segunda = 0;
    {
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("MovimentacoesAutomaticas", "N"));
        auto a = Nova(9);
        a->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("003"));
        Item(*a, 1, 1, 1.0, LinhaDoPedido(1, "010"));
        Operador desiste;
        desiste.desistirNo = 1;
        ASSERT_EQ(Gravar(*a, &primeira), QString());
        auto b = Nova(9);
        Item(*b, 2, 2, 1.0, LinhaDoPedido(2, "020"));
        Operador desiste2;
        desiste2.desistirNo = 1;
        ASSERT_EQ(Gravar(*b, &segunda), QString());
    }
    ASSERT_EQ(Gerados(), QStringList{});
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("MovimentacoesAutomaticas", "S"));
    auto janela = Nova(9);
    janela->TabelaEdicao.cancel();
    sf::GerarTransferenciaAutomatica(*janela, QStringLiteral("(%1,%2)").arg(primeira).arg(segunda));
    EXPECT_EQ(Gerados(), (QStringList{QStringLiteral("Transferência 003 010 1"), QStringLiteral("Transferência 001 020 1")}));
    EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCREC where DATAEMI = '2026-05-10'")).toInt(), 0);

    // the same item carried by a document built again refuses that document's save
    auto b = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 11, 1, QStringLiteral("DOCREC"));
    b->Interativo = false;
    b->TabelaEdicao.edit();
    b->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
    b->TabelaEdicao.fieldByName(QStringLiteral("DESTINO")).setValue(QStringLiteral("020"));
    b->TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 5, 12), QTime(0, 0)));
    const QVariant carregado = Valor(QStringLiteral("ID_ITEM from DOCPAGIT where NUMINT = %1").arg(segunda));
    b->AlterarItemDoDocumento(true, [&](db::Dataset &d) {
        d.fieldByName(QStringLiteral("NUMREF")).setValue(2);
        d.fieldByName(QStringLiteral("QTDE")).setValue(2.0);
        d.fieldByName(QStringLiteral("IEVinculado")).setValue(carregado);
    });
    EXPECT_EQ(Gravar(*b), QString::fromUtf8(sf::MensagemItensJaTransferidos));
}

// "Transferir" of a kind-7 entry: a kind-16 document to the company's destination with the
// entry's items, the memo and the product complement each in its own column.
TEST_F(TransferenciaAutomatica, TransferenciaManualDaEntrada)
{
    auto e = Nova(7);
    e->TabelaEdicao.fieldByName(QStringLiteral("CODDOC")).setValue(QStringLiteral("NF"));
    e->TabelaEdicao.fieldByName(QStringLiteral("NUMDOC")).setValue(77);
    e->AlterarItemDoDocumento(true, [](db::Dataset &d) {
        d.fieldByName(QStringLiteral("NUMREF")).setValue(1);
        d.fieldByName(QStringLiteral("QTDE")).setValue(2.0);
        d.fieldByName(QStringLiteral("VALOR")).setValue(1.5);
        d.fieldByName(QStringLiteral("COMPLEMENT")).setValue(QStringLiteral("Inox"));
        d.fieldByName(QStringLiteral("Complemento")).setValue(QStringLiteral("Observação longa do item"));
    });
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    for (const char *destino : {static_cast<const char *>(nullptr), "002"}) {
        SCOPED_TRACE(destino ? destino : "padrão");
        if (destino)
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DestinoDaTransferenciaManual", destino));
        std::unique_ptr<TEdicaoDocFinanceiro> n(sf::MontarTransferenciaManual(*e));
        const db::Dataset &m = n->TabelaEdicao;
        EXPECT_EQ(n->TipoDocumento(), 16);
        EXPECT_EQ(m.fieldByName(QStringLiteral("DESTINO")).asString(), QString::fromLatin1(destino ? destino : "301"));
        EXPECT_EQ(m.fieldByName(QStringLiteral("CODDOC")).asString(), QStringLiteral("Tra"));
        EXPECT_EQ(m.fieldByName(QStringLiteral("HISTORICO")).asString(),
                  QStringLiteral("Transferência de estoque referente a entrada NF 77 N° Interno: %1").arg(numint));
        db::Dataset &i = *n->ItensDoDocumento();
        ASSERT_EQ(i.recordCount(), 1);
        i.first();
        EXPECT_EQ(i.fieldByName(QStringLiteral("COMPLEMENTO")).asString(), QStringLiteral("Inox"));
        EXPECT_EQ(i.fieldByName(QStringLiteral("COMPLEMENT")).asString(), QStringLiteral("Observação longa do item"));
        EXPECT_NEAR(i.fieldByName(QStringLiteral("VALOR")).asFloat(), 1.5, 1e-9);
    }
}

} // namespace transferenciaautomatica_teste
