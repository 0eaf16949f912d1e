// The production sheet and label: a section per production order and stage its items'
// formulas name, the stage's items and the components each takes there; the direct print of
// one order selects it by number.
#include "PD/FichaProducao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Field.h"
#include "platform/report/TextExporter.h"
#include "support/ModuloConectado.h"

#include "../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <vector>

using testsupport::textos;

namespace {

class FichaProducaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarRelatorios();
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Sete')"), false,
                                             &ModuloDados->Geral));
        for (const char *sql : {
                 "insert into REF (NUMREF, CODREF, IDENT, UNIDADE) values (10, 'MESA', 'Mesa', 'UN'), (11, 'CAD', 'Cadeira', 'UN'), "
                 "(20, 'TAMPO', 'Tampo', 'UN'), (21, 'PE', 'Pé', 'UN'), (22, 'ASSENTO', 'Assento', 'UN')",
                 "insert into Etapa (Nome, [Descrição]) values ('CORTE', 'Corte das chapas'), ('MONT', 'Montagem'), ('PINT', 'Pintura')",
                 // the table: top cut, legs assembled; the chair's seat is cut only for blue chairs
                 "insert into FORMULA (NUMREF, CORREF, Produto, Etapa) values (10, null, 20, 'CORTE'), (10, null, 21, 'MONT'), "
                 "(11, 'AZ', 22, 'CORTE')",
                 "insert into PEDVENDA (NUMPED, Tipo, CLIENTE, DATAEMI, SITPED) values (1, 'Produção', 7, '2026-12-01', 'A'), "
                 "(2, 'Comum', 7, '2026-12-01', 'A'), (3, 'Produção', 7, '2026-12-02', 'A')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // order 1: a table with its two components and a green chair; order 2 sells a table;
        // order 3: a blue chair
        const auto item = [](int pedido, int produto, const char *cor, int qtde, const QVariant &componenteDe) {
            db::Params p;
            p.add(db::Param(QStringLiteral("NUMPED"))).setValue(pedido);
            p.add(db::Param(QStringLiteral("NUMREF"))).setValue(produto);
            p.add(db::Param(QStringLiteral("COR"))).setValue(cor ? QVariant(QString::fromLatin1(cor)) : QVariant());
            p.add(db::Param(QStringLiteral("QTDE"))).setValue(qtde);
            p.add(db::Param(QStringLiteral("ComponenteDE"))).setValue(componenteDe);
            ModuloDados->Empresa.execute(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, COR, QTDE, ComponenteDE) "
                                                        "values (:NUMPED, :NUMREF, :COR, :QTDE, :ComponenteDE)"),
                                         p);
            db::Dataset d(QStringLiteral("ultimo"));
            d.setConnection(&ModuloDados->Empresa);
            d.setLockType(db::LockType::ReadOnly);
            d.setSql(QStringLiteral("select max(Id_item) from PEDVENDAIT"));
            d.open();
            return d.field(0).value().toInt();
        };
        const int mesa = item(1, 10, nullptr, 2, QVariant());
        item(1, 20, nullptr, 2, mesa);
        item(1, 21, nullptr, 8, mesa);
        item(1, 11, "VD", 4, QVariant());
        item(2, 10, nullptr, 1, QVariant());
        const int cadeira = item(3, 11, "AZ", 6, QVariant());
        item(3, 22, nullptr, 6, cadeira);
    }
    // An item and its component rows, returning the item's key.
    int Item(int pedido, int produto, const char *cor, int qtde, const std::vector<std::pair<int, bool>> &componentes)
    {
        const auto inserir = [](int pedido, int produto, const QVariant &cor, int qtde, const QVariant &de, bool acessorio) {
            db::Params p;
            p.add(db::Param(QStringLiteral("NUMPED"))).setValue(pedido);
            p.add(db::Param(QStringLiteral("NUMREF"))).setValue(produto);
            p.add(db::Param(QStringLiteral("COR"))).setValue(cor);
            p.add(db::Param(QStringLiteral("QTDE"))).setValue(qtde);
            p.add(db::Param(QStringLiteral("ComponenteDE"))).setValue(de);
            p.add(db::Param(QStringLiteral("ACESSORIO"))).setValue(QString::fromLatin1(acessorio ? "S" : "N"));
            ModuloDados->Empresa.execute(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, COR, QTDE, ComponenteDE, ACESSORIO) "
                                                        "values (:NUMPED, :NUMREF, :COR, :QTDE, :ComponenteDE, :ACESSORIO)"),
                                         p);
            db::Dataset d(QStringLiteral("ultimo"));
            d.setConnection(&ModuloDados->Empresa);
            d.setLockType(db::LockType::ReadOnly);
            d.setSql(QStringLiteral("select max(Id_item) from PEDVENDAIT"));
            d.open();
            return d.field(0).value().toInt();
        };
        const int id = inserir(pedido, produto, cor ? QVariant(QString::fromLatin1(cor)) : QVariant(), qtde, QVariant(), false);
        for (const auto &[componente, acessorio] : componentes)
            inserir(pedido, componente, QVariant(), qtde, id, acessorio);
        return id;
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
};

TEST_F(FichaProducaoNoBanco, UmaFolhaPorPedidoEEtapa)
{
    TFichaProducao janela(nullptr);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Emissão de ficha de produção"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_NE(qobject_cast<TFichaProducaoFr3Visualizacao *>(tela.get()), nullptr);
    ASSERT_TRUE(tela->Preparar());
    const report::PreparedReport &r = tela->Preparado();
    // the sales order and the green chair's stage-less formula are left out
    EXPECT_EQ(textos(r, QStringLiteral("memEtapa")),
              (QStringList{"Etapa: CORTE Corte das chapas", "Etapa: MONT Montagem", "Etapa: CORTE Corte das chapas"}));
    EXPECT_EQ(textos(r, QStringLiteral("memPedido")), (QStringList{"Nº pedido: 1", "Nº pedido: 1", "Nº pedido: 3"}));
    EXPECT_EQ(textos(r, QStringLiteral("memCliente")).value(0), QStringLiteral("Cliente: 7 Cliente Sete"));
    EXPECT_EQ(textos(r, QStringLiteral("DetCodigo")), (QStringList{"MESA", "MESA", "CAD"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetQuantidade")), (QStringList{"2", "2", "6"}));
    // each stage shows the components its formula rows name
    EXPECT_EQ(textos(r, QStringLiteral("CompCodigo")), (QStringList{"TAMPO", "PE", "ASSENTO"}));
    EXPECT_EQ(textos(r, QStringLiteral("CompQuantidade")), (QStringList{"2", "8", "6"}));
    EXPECT_EQ(r.pages.size(), 3u) << "a page per stage";
}

// The stages come from the item's component rows: an accessory is never printed and gives no
// stage, a component whose formula row has no stage is in no report, and a product with components
// in three stages prints three reports, each with that stage's component alone.
TEST_F(FichaProducaoNoBanco, EtapasDosComponentesQueNaoSaoAcessorios)
{
    for (const char *sql : {
             "insert into REF (NUMREF, CODREF, IDENT, UNIDADE) values (12, 'BANCO', 'Banco', 'UN'), (23, 'PARAF', 'Parafuso', 'UN')",
             // the bench: seat cut, legs assembled, painted; its screw has a formula row without a stage
             "insert into FORMULA (NUMREF, CORREF, Produto, Etapa) values (12, null, 22, 'CORTE'), (12, null, 21, 'MONT'), "
             "(12, null, 20, 'PINT'), (12, null, 23, null)",
             "insert into PEDVENDA (NUMPED, Tipo, CLIENTE, DATAEMI, SITPED) values (4, 'Produção', 7, '2026-12-03', 'A'), "
             "(5, 'Produção', 7, '2026-12-03', 'A')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // order 4: a table whose top is an accessory here; order 5: a bench
    Item(4, 10, nullptr, 1, {{20, true}, {21, false}});
    Item(5, 12, nullptr, 3, {{22, false}, {21, false}, {20, false}, {23, false}});
    const auto paginas = [](int pedido, const char *memo) {
        TFichaProducao janela(nullptr);
        janela.SelecionarPedido(pedido);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        EXPECT_TRUE(tela);
        return tela ? textos(tela->Preparado(), QString::fromLatin1(memo)) : QStringList();
    };
    EXPECT_EQ(paginas(4, "memEtapa"), QStringList{"Etapa: MONT Montagem"});
    EXPECT_EQ(paginas(4, "CompCodigo"), QStringList{"PE"});
    EXPECT_EQ(paginas(5, "memEtapa"), (QStringList{"Etapa: CORTE Corte das chapas", "Etapa: MONT Montagem", "Etapa: PINT Pintura"}));
    EXPECT_EQ(paginas(5, "CompCodigo"), (QStringList{"ASSENTO", "PE", "TAMPO"}));

    // beside each order and stage, its sellers and its count of the stage's formula rows (the
    // screw's stage-less row counts in none)
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Vendedor Oito')"), false,
                                         &ModuloDados->Geral));
    ModuloDados->Empresa.execute(QStringLiteral("insert into PedVendaVnd (NUMPED, Vendedor) values (5, 8)"));
    {
        TEtiquetaProducao etiqueta(nullptr);
        etiqueta.SelecionarPedido(5);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(etiqueta.Visualizar());
        ASSERT_TRUE(tela);
        auto *dados = static_cast<TProducaoPorEtapaVisualizacao *>(tela.get());
        QStringList linhas;
        for (dados->Etapas.first(); !dados->Etapas.eof(); dados->Etapas.next())
            linhas << QStringLiteral("%1 %2 %3 %4")
                          .arg(dados->Etapas.fieldByName(QStringLiteral("Etapa")).asString(),
                               dados->TotItemEtapa->fieldByName(QStringLiteral("TotalItems")).asString(),
                               dados->Vendedores->fieldByName(QStringLiteral("Vendedor")).asString(),
                               dados->Vendedores->fieldByName(QStringLiteral("nomecad")).asString().trimmed());
        EXPECT_EQ(linhas, (QStringList{"CORTE 1 8 Vendedor Oito", "MONT 1 8 Vendedor Oito", "PINT 1 8 Vendedor Oito"}));
    }

    // the bench's three sheets as text, byte for byte, without the run's identification, moment,
    // options and page numbers
    TFichaProducao janela(nullptr);
    for (QCheckBox *c : {janela.cbxEmpresa, janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxOpcoes, janela.cbxPagina})
        c->setChecked(true);
    janela.SelecionarPedido(5);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    report::TextExportOptions opcoes;
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    const QByteArray bytes = report::TextExporter(opcoes).toBytes(tela->Preparado());
    QFile golden(QStringLiteral("%1/tests/PD/golden/FichaProducaoTresEtapas.txt").arg(qEnvironmentVariable("TESSELA_SOURCE_DIR")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(bytes.toStdString(), golden.readAll().toStdString());
}

// What a stage's model reads: the order under "Pedido" with its customer's address and class,
// its carrier's name and telephone and its operation; the stage's items under "Produto" with
// their product's group, colour and line; the components under "Componente" with their group.
// A carrier, colour or line not given leaves its columns empty.
TEST_F(FichaProducaoNoBanco, OsConjuntosDoPedidoDoProdutoEDoComponente)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("update CADASTRO set ENDERECO = 'Rua A', NUMERO = '10', COMPLEMENTO = 'Sala 2', "
                                                        "CIDADE = 'Contagem', ESTADO = 'MG' where NUMCAD = 7"),
                                         false, &ModuloDados->Geral));
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, TELEFONE) values (9, 'Transportes Nove', '3133334444')"),
                                         false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into CLIENTE (CLIENTE, CLASSIFIC) values (7, 'A')",
             "insert into OPERACAO (OPERACAO, DESCOPE) values ('PRD', 'Produção própria')",
             "insert into TIPREF (TIPREF, DESCTIPO) values ('MOV', 'Móveis'), ('PEC', 'Peças')",
             "update REF set TIPREF = 'MOV' where NUMREF = 11",
             "update REF set TIPREF = 'PEC' where NUMREF = 22",
             "insert into Linha ([Código], [Descrição]) values ('L1', 'Linha clássica')",
             "insert into COR ([Código], [Descrição], Linha) values ('AZ', 'Azul', 'L1')",
             "update PEDVENDA set Transportadora = 9, OPERACAO = 'PRD' where NUMPED = 3",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TFichaProducao janela(nullptr);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    for (const char *nome : {"Pedido", "Produto", "Componente"})
        EXPECT_TRUE(tela->Relatorio.findDataset(QString::fromLatin1(nome))) << nome;
    auto *dados = static_cast<TProducaoPorEtapaVisualizacao *>(tela.get());
    const auto campo = [](db::Dataset &d, const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).asString().trimmed(); };
    QStringList pedidos, produtos, componentes;
    for (dados->Etapas.first(); !dados->Etapas.eof(); dados->Etapas.next()) {
        db::Dataset &p = dados->Etapas;
        pedidos << QStringList{campo(p, "NUMPED"), campo(p, "Etapa"), campo(p, "Tipo"), campo(p, "NOMECAD"), campo(p, "Estado"),
                               campo(p, "endereco") + u' ' + campo(p, "numero") + u' ' + campo(p, "complemento"), campo(p, "cidade"),
                               campo(p, "classific"), campo(p, "Nome da transportadora"), campo(p, "Telefone da transportora"),
                               campo(p, "Descrição da operação")}
                       .join(u'|');
        produtos << QStringList{campo(*dados->Itens, "CODREF"), campo(*dados->Itens, "TIPREF"), campo(*dados->Itens, "DESCTIPO"),
                                campo(*dados->Itens, "Descrição da cor"), campo(*dados->Itens, "Linha da cor"),
                                campo(*dados->Itens, "Descrição da Linha"), campo(*dados->Itens, "QTDE")}
                        .join(u'|');
        componentes << QStringList{campo(*dados->Componentes, "CODREF"), campo(*dados->Componentes, "TIPREF"),
                                   campo(*dados->Componentes, "DESCTIPO"), campo(*dados->Componentes, "ACESSORIO")}
                           .join(u'|');
    }
    EXPECT_EQ(pedidos, (QStringList{"1|CORTE|Produção|Cliente Sete|MG|Rua A 10 Sala 2|Contagem|A|||",
                                    "1|MONT|Produção|Cliente Sete|MG|Rua A 10 Sala 2|Contagem|A|||",
                                    "3|CORTE|Produção|Cliente Sete|MG|Rua A 10 Sala 2|Contagem|A|Transportes Nove|3133334444|Produção própria"}));
    EXPECT_EQ(produtos, (QStringList{"MESA||||||2", "MESA||||||2", "CAD|MOV|Móveis|Azul|L1|Linha clássica|6"}));
    EXPECT_EQ(componentes, (QStringList{"TAMPO|||N", "PE|||N", "ASSENTO|PEC|Peças|N"}));
}

// The operator's filter chooses order items: by product, the orders and stages of that
// product's items alone.
TEST_F(FichaProducaoNoBanco, OFiltroEscolheItensDosPedidos)
{
    TFichaProducao janela(nullptr);
    janela.memFiltro->setPlainText(QStringLiteral("Produto: 11"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    // the green chair of order 1 has no stage; the blue one of order 3 is cut
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memPedido")), QStringList{QString::fromUtf8("Nº pedido: 3")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memEtapa")), QStringList{QStringLiteral("Etapa: CORTE Corte das chapas")});
}

// The print after an order's save covers that order alone and says so as its filter.
TEST_F(FichaProducaoNoBanco, PedidoDiretoSelecionadoPeloNumero)
{
    TFichaProducao janela(nullptr);
    janela.SelecionarPedido(3);
    EXPECT_EQ(janela.ObterDescricaoDoFiltro(), QStringLiteral("Nº pedido: 3"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memPedido")), QStringList{"Nº pedido: 3"});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetIdentificacao")), QStringList{"Cadeira "});
    tela.reset();
    janela.SelecionarPedido(0);
    EXPECT_TRUE(janela.ObterDescricaoDoFiltro().isEmpty());
}

// A label per item of each stage, on the label's own layout.
TEST_F(FichaProducaoNoBanco, EtiquetaPorItemDaEtapa)
{
    TEtiquetaProducao janela(nullptr);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Emissão de etiqueta de produção"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_NE(qobject_cast<TEtiquetaProducaoFr3Visualizacao *>(tela.get()), nullptr);
    ASSERT_TRUE(tela->Preparar());
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("memEtiquetaPedido")),
              (QStringList{"Pedido 1 - Etapa CORTE", "Pedido 1 - Etapa MONT", "Pedido 3 - Etapa CORTE"}));
    EXPECT_EQ(textos(r, QStringLiteral("memEtiquetaQuantidade")),
              (QStringList{"Qtde: 2 UN  Cor: ", "Qtde: 2 UN  Cor: ", "Qtde: 6 UN  Cor: AZ"}));
}

// A stage keeping its own model prints on it, the others on the printout's layout, in the order
// of the orders and stages; the label's model is the label's alone; a stored model that can't be
// read stops the run naming the stage.
TEST_F(FichaProducaoNoBanco, CadaEtapaComSeuModelo)
{
    const auto modelo = [](const char *arquivo, const QString &de, const QString &para) {
        QFile f(ArquivoDoModeloDoPrograma(QString::fromLatin1(arquivo)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).replace(de, para).toUtf8();
    };
    const auto guardar = [](const char *coluna, const char *etapa, const QByteArray &bytes) {
        db::Params p;
        p.add(db::Param(QStringLiteral("MODELO"))).setValue(bytes);
        p.add(db::Param(QStringLiteral("NOME"))).setValue(QString::fromLatin1(etapa));
        ModuloDados->Empresa.execute(QStringLiteral("update Etapa set %1 = :MODELO where Nome = :NOME").arg(QLatin1String(coluna)), p);
    };
    guardar("ModeloFichaInt", "CORTE", modelo("FichaProducao", QStringLiteral("Ficha de produção"), QStringLiteral("Ficha da guilhotina")));
    guardar("ModeloEtiquetaInt", "MONT", modelo("EtiquetaProducao", QStringLiteral("Pedido "), QStringLiteral("Montar pedido ")));
    {
        TFichaProducao janela(nullptr);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        const report::PreparedReport &r = tela->Preparado();
        EXPECT_EQ(textos(r, QStringLiteral("memTitulo")),
                  (QStringList{"Ficha da guilhotina", "Ficha de produção", "Ficha da guilhotina"}));
        EXPECT_EQ(textos(r, QStringLiteral("memEtapa")),
                  (QStringList{"Etapa: CORTE Corte das chapas", "Etapa: MONT Montagem", "Etapa: CORTE Corte das chapas"}));
        EXPECT_EQ(textos(r, QStringLiteral("memPedido")), (QStringList{"Nº pedido: 1", "Nº pedido: 1", "Nº pedido: 3"}));
        // each page's items and components are its order's and stage's
        EXPECT_EQ(textos(r, QStringLiteral("DetCodigo")), (QStringList{"MESA", "MESA", "CAD"}));
        EXPECT_EQ(textos(r, QStringLiteral("CompCodigo")), (QStringList{"TAMPO", "PE", "ASSENTO"}));
        EXPECT_EQ(r.pages.size(), 3u);
        // a printer that counts the pages first (its dialog) gets them counted
        struct Impressora : report::PageSink {
            bool wantsFirstPass() const override { return true; }
            void firstPassPage(const report::PreparedPage &) override { ++contadas; }
            bool page(const report::PreparedPage &) override { return ++recebidas > 0; }
            int contadas = 0, recebidas = 0;
        } impressora;
        EXPECT_TRUE(tela->PrepararPara(impressora));
        EXPECT_EQ(impressora.contadas, 3);
        EXPECT_EQ(impressora.recebidas, 3);
        // the direct print of one order too
        tela.reset();
        janela.SelecionarPedido(3);
        tela.reset(janela.Visualizar());
        ASSERT_TRUE(tela);
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memTitulo")), QStringList{"Ficha da guilhotina"});
    }
    {
        TEtiquetaProducao janela(nullptr);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memEtiquetaPedido")),
                  (QStringList{"Pedido 1 - Etapa CORTE", "Montar pedido 1 - Etapa MONT", "Pedido 3 - Etapa CORTE"}));
    }
    guardar("ModeloFichaInt", "CORTE", QByteArray("<?xml version=\"1.0\"?><TfrxReport/>"));
    TFichaProducao janela(nullptr);
    try {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ADD_FAILURE() << "printed on a model that can't be read";
    } catch (const EErro &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("O modelo de ficha de produção da etapa \"CORTE\" não pôde ser lido")))
            << e.what();
    }
}

}
