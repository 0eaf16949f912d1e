// The product lookup opened from the menu, and the product editor's tax and extra-field tabs:
// each lookup tab reads only while it is shown, the tabs a database cannot fill are left out,
// and the characteristics shown follow the product's group and its leading parts.
#include "PD/consulta/ConsultaProduto.h"

#include "PD/RegistroPD.h"
#include "PD/produto/AbasDoProdutoRegistradas.h"
#include "PD/produto/CaracteristicasDoGrupo.h"
#include "PD/produto/EdicaoProduto.h"
#include "PD/produto/TabelasDasAbas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/edicao/InspetorDeDados.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "database/procedures/Numeracao.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace consulta_produto_teste {

class ConsultaDoProduto : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('1', 'Matriz')"));
        Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('01', 'Depósito', '1'), ('02', 'Loja', '1')"));
        Sql(QStringLiteral("insert into TIPREF (TIPREF, DESCTIPO) values ('1', 'Um'), ('10', 'Dez'), ('101', 'Cento e um'), "
                           "('01', 'Zero um'), ('0102', 'Zero um zero dois'), ('02', 'Zero dois')"));
        Sql(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT, UNIDADE, Tipo, TIPREF) values "
                           "(1, 'TINTA', 'Tinta', 'L', 'G', '101'), (2, 'LIXA', 'Lixa', 'UN', 'G', '02'), "
                           "(3, 'PINCEL', 'Pincel', 'UN', 'G', '')"));
        Sql(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('01', 1, 10.5), ('02', 1, 2)"));
        RegistrarPD();
    }
    void TearDown() override
    {
        // a window may own another: each is deleted only while it still lives
        QList<QPointer<QWidget>> janelas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TConsultaProduto *>(w) || qobject_cast<TEdicaoProduto *>(w))
                janelas << w;
        for (const QPointer<QWidget> &w : janelas)
            delete w.data();
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static void Parametro(const char *coluna, const char *valor)
    {
        Sql(QStringLiteral("update PEMPRESA set %1 = '%2'").arg(QString::fromLatin1(coluna), QString::fromLatin1(valor)));
        ModuloDados->ParametrosEmpresa.close();
        ModuloDados->ParametrosEmpresa.open();
    }
    // Characteristics of products linked to groups.
    static void Caracteristicas(std::initializer_list<std::pair<const char *, const char *>> nomeEGrupo)
    {
        int id = 0;
        for (const auto &[nome, grupo] : nomeEGrupo) {
            ++id;
            Sql(QString::fromUtf8("insert into [Características] ([idCaracterísticas], idTabela, Nome, Tipo, Tamanho, Ordem) "
                                  "values (%1, 'Produto', '%2', 'C', 20, %1)")
                    .arg(id)
                    .arg(QString::fromLatin1(nome)));
            Sql(QString::fromUtf8("insert into CaracGrupo ([idCaracterísticas], Grupo) values (%1, '%2')").arg(id).arg(QString::fromLatin1(grupo)));
            Sql(QStringLiteral("alter table REFX add %1 VARCHAR(20)").arg(QString::fromLatin1(nome)));
        }
    }
    TConsultaProduto *AbrirConsulta()
    {
        QAction acao;
        EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("imcProdutoConsulta"), &acao));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<TConsultaProduto *>(w))
                return c;
        ADD_FAILURE() << presenter.texts().join(u'\n').toStdString() << erros.join(u'\n').toStdString();
        return nullptr;
    }
    static QStringList Mostradas(TInspetorDeDados &i)
    {
        QStringList nomes;
        for (int k = 0; k < i.count(); ++k)
            if (!i.isRowHidden(k))
                nomes << i.line(k).name();
        return nomes;
    }
    QStringList erros;
    ui::ScopedModalRunner janelasDeErro{[this](QWidget *w) {
        if (auto *e = qobject_cast<TMostrarException *>(w))
            erros << e->edtErro->toPlainText();
        return int(ui::ModalResult::Cancel);
    }};
};

TEST_F(ConsultaDoProduto, CadaAbaLeSoEnquantoEstaAberta)
{
    TConsultaProduto *c = AbrirConsulta();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Produto: Consulta"));
    ASSERT_TRUE(c->tblBase.locate(QStringLiteral("NUMREF"), 1));
    // no colours, no extra fields: neither tab
    EXPECT_FALSE(c->AbaVisivel(QString::fromUtf8("Cores disponíveis")));
    EXPECT_FALSE(c->AbaVisivel(QStringLiteral("Caracteristicas")));
    EXPECT_FALSE(c->AbaVisivel(QStringLiteral("Bem")));
    EXPECT_FALSE(c->AbaVisivel(QString::fromUtf8("Composição")));
    int vistas = 0;
    for (const pd::TAbaDaConsulta &aba : pd::AbasDaConsultaProduto()) {
        const QString legenda = QString::fromUtf8(aba.aba);
        SCOPED_TRACE(aba.aba);
        if (!c->AbaVisivel(legenda))
            continue;
        c->pgcComplemento->setCurrentWidget(c->Aba(legenda));
        for (const pd::TAbaDaConsulta &outra : pd::AbasDaConsultaProduto())
            for (const char *d : outra.datasets) {
                db::Dataset *dataset = c->Complemento(QString::fromUtf8(d));
                ASSERT_NE(dataset, nullptr) << d;
                EXPECT_EQ(dataset->isActive(), &outra == &aba) << d;
            }
        ++vistas;
    }
    // the views of the history are the database's; the other tabs this product shows
    EXPECT_GE(vistas, 5);
    // the stock by branch, with the product's total beneath
    c->pgcComplemento->setCurrentWidget(c->Aba(QStringLiteral("Estoque")));
    ASSERT_EQ(c->qryEstoquePorFilial.recordCount(), 1);
    EXPECT_DOUBLE_EQ(c->qryEstoquePorFilial.fieldByName(QStringLiteral("Estoque")).asFloat(), 12.5);
    EXPECT_EQ(c->qryEstoque.recordCount(), 2);
    EXPECT_EQ(c->lblTotalEstoque->text(), QStringLiteral("12,5000"));
    // the tab follows the product while it stays shown
    ASSERT_TRUE(c->tblBase.locate(QStringLiteral("NUMREF"), 2));
    EXPECT_EQ(c->qryEstoquePorFilial.recordCount(), 0);
}

TEST_F(ConsultaDoProduto, CaracteristicasDoGrupoEDosSeusComecos)
{
    Parametro("UsarCamposExtrasProduto", "S");
    Caracteristicas({{"Largura", "1"}, {"Altura", "10"}, {"Peso", "101"}, {"Brilho", "02"}, {"Acabamento", "0102"}});
    TConsultaProduto *c = AbrirConsulta();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->TemCaracteristicas());
    c->pgcComplemento->setCurrentWidget(c->Aba(QStringLiteral("Caracteristicas")));
    ASSERT_TRUE(c->tblBase.locate(QStringLiteral("NUMREF"), 1));
    EXPECT_EQ(Mostradas(*c->dtiRefx), (QStringList{"Largura", "Altura", "Peso"}));
    EXPECT_FALSE(c->dtiRefx->isHidden());
    ASSERT_TRUE(c->tblBase.locate(QStringLiteral("NUMREF"), 3));
    EXPECT_TRUE(c->dtiRefx->isHidden());
    EXPECT_FALSE(c->lblSemCaracteristicas->isHidden());

    // the routine alone: every leading part of the code, each one a value, never statement text
    EXPECT_EQ(pd::CaracteristicasDoGrupo(ModuloDados->Empresa, QStringLiteral("0102")), (QStringList{"Acabamento"}));
    Sql(QStringLiteral("insert into TIPREF (TIPREF, DESCTIPO) values ('0', 'Zero')"));
    Sql(QString::fromUtf8("insert into CaracGrupo ([idCaracterísticas], Grupo) values (2, '01')"));
    EXPECT_EQ(pd::CaracteristicasDoGrupo(ModuloDados->Empresa, QStringLiteral("0102")), (QStringList{"Altura", "Acabamento"}));
    EXPECT_TRUE(pd::CaracteristicasDoGrupo(ModuloDados->Empresa, QStringLiteral("X') or ('1'='1")).isEmpty());
    EXPECT_TRUE(pd::CaracteristicasDoGrupo(ModuloDados->Empresa, QString()).isEmpty());
}

// The editor's extra fields: a product of group 0102 shows the characteristics of 01 and of 0102;
// one of group 02 none of them, and says so.
TEST_F(ConsultaDoProduto, EditorMostraOsCamposExtrasDoGrupo)
{
    Parametro("UsarCamposExtrasProduto", "S");
    Caracteristicas({{"Largura", "01"}, {"Acabamento", "0102"}, {"Brilho", "1"}});
    Sql(QStringLiteral("update REF set TIPREF = '0102' where NUMREF = 1"));
    TEdicaoProduto e;
    auto *inspetor = e.findChild<TInspetorDeDados *>(QStringLiteral("dtiRefx"));
    auto *semCampos = e.findChild<QLabel *>(QStringLiteral("lblSemCamposExtras"));
    ASSERT_NE(inspetor, nullptr);
    ASSERT_NE(semCampos, nullptr);
    e.edtNumref->setText(QStringLiteral("1"));
    e.edtNumref->BuscarRegistro();
    EXPECT_EQ(Mostradas(*inspetor), (QStringList{"Largura", "Acabamento"}));
    EXPECT_FALSE(inspetor->isHidden());
    e.edtNumref->setText(QStringLiteral("2"));
    e.edtNumref->BuscarRegistro();
    EXPECT_TRUE(inspetor->isHidden());
    EXPECT_FALSE(semCampos->isHidden());
}

// "CST" 60 then leaving it: "MVA (%)" enabled; 00: disabled. CSOSN only after a CST.
TEST_F(ConsultaDoProduto, EditorHabilitaOMVAPeloCST)
{
    TEdicaoProduto e;
    e.edtNumref->setText(QStringLiteral("1"));
    e.edtNumref->BuscarRegistro();
    auto *cst = e.findChild<TDBEdicao *>(QStringLiteral("edtCodicms"));
    auto *mva = e.findChild<TDBEdicao *>(QStringLiteral("edtMVA"));
    auto *lblCSOSN = e.findChild<QLabel *>(QStringLiteral("lblCSOSN"));
    auto *csosn = e.findChild<QWidget *>(QStringLiteral("cbxCSOSN"));
    ASSERT_TRUE(cst && mva && lblCSOSN && csosn);
    emit lblCSOSN->linkActivated(QStringLiteral("csosn"));
    EXPECT_TRUE((erros + presenter.texts()).join(u'\n').contains(QString::fromUtf8("Você deve informar o CST antes de informar o CSOSN")));
    EXPECT_TRUE(csosn->isHidden());
    for (const auto &[valor, habilitado] : {std::pair{"60", true}, std::pair{"00", false}, std::pair{"10", true}}) {
        SCOPED_TRACE(valor);
        e.TabelaEdicao.edit();
        e.TabelaEdicao.fieldByName(QStringLiteral("CODICMS")).setValue(QString::fromLatin1(valor));
        cst->OnExit(cst);
        EXPECT_EQ(mva->isEnabled(), habilitado);
    }
    emit lblCSOSN->linkActivated(QStringLiteral("csosn"));
    EXPECT_FALSE(csosn->isHidden());
    EXPECT_TRUE(cst->isHidden());
}

}

namespace consulta_produto_teste {

// A brand typed outside the list: refused while "Marca" is closed; taken while it is open, and
// offered by the list once the product is saved.
TEST_F(ConsultaDoProduto, MarcaNovaDoPneuSoComAListaAberta)
{
    Sql(QStringLiteral("update REF set MARCA = 'Pirelli' where NUMREF = 1"));
    ModuloDados->GravarOpcoes(QStringLiteral("EdicaoProduto"), {QString::fromUtf8("cbxMarca=Não permitir mais opções")});
    {
        TEdicaoProduto e;
        auto *marca = e.findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxMarca"));
        ASSERT_NE(marca, nullptr);
        EXPECT_EQ(marca->LookupTable()->recordCount(), 1);
        bool aceitar = true;
        marca->OnNotInList(marca, QStringLiteral("Michelin"), aceitar);
        EXPECT_FALSE(aceitar);
    }
    ModuloDados->GravarOpcoes(QStringLiteral("EdicaoProduto"), {QStringLiteral("cbxMarca=Permitir mais opções")});
    TEdicaoProduto e;
    auto *marca = e.findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxMarca"));
    ASSERT_NE(marca, nullptr);
    e.edtNumref->setText(QStringLiteral("2"));
    e.edtNumref->BuscarRegistro();
    bool aceitar = false;
    marca->OnNotInList(marca, QStringLiteral("Michelin"), aceitar);
    EXPECT_TRUE(aceitar);
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("MARCA")).setValue(QStringLiteral("Michelin"));
    QString mensagem;
    e.GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_EQ(marca->LookupTable()->recordCount(), 2);
}

// Every column the company added to the specifications is shown in front of the fixed ones,
// headed by its name and as wide as its size.
TEST_F(ConsultaDoProduto, EspecificacaoNovaDoBancoVemPrimeiro)
{
    Sql(QStringLiteral("update PARFN set UsarEspecificacaoProduto = 'S'"));
    Sql(QStringLiteral("alter table REFESP add PESO2 NUMERIC(15,4)"));
    ModuloDados->ParametrosEmpresa.close();
    ModuloDados->ParametrosEmpresa.open();
    TEdicaoProduto e;
    TGradeEdicao *g = e.Grades.value(QStringLiteral("qryREFESP"));
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(g->selected().isEmpty());
    const QStringList colunas = g->selected();
    const auto peso2 = colunas.indexOf(QStringLiteral("PESO2\t15\tPESO2"));
    const auto cliente = colunas.indexOf(QStringLiteral("CLIENTE\t10\tCliente"));
    EXPECT_GE(peso2, 0) << colunas.join(u'|').toStdString();
    EXPECT_GT(cliente, peso2);
    EXPECT_EQ(colunas.size(), cliente + 3);
}

}

namespace consulta_produto_teste {

TEST_F(ConsultaDoProduto, RetencaoSoQuandoAEmpresaRetem)
{
    for (const char *retem : {"N", "S"}) {
        SCOPED_TRACE(retem);
        Sql(QStringLiteral("update PARFN set RetemCOFINSVenda = '%1', EstoqueGenéricoNaContratação = '%1'").arg(QString::fromLatin1(retem)));
        ModuloDados->ParametrosEmpresa.close();
        ModuloDados->ParametrosEmpresa.open();
        TEdicaoProduto e;
        auto *sujeito = e.findChild<QWidget *>(QStringLiteral("chkSujeitoRetencaoTFFonte"));
        ASSERT_NE(sujeito, nullptr);
        EXPECT_EQ(sujeito->isEnabled(), *retem == 'S');
        EXPECT_EQ(e.chkEntradaComoServico->text(), pd::LegendaDaEntradaComoServico(*retem == 'S'));
    }
}

}

namespace consulta_produto_teste {

// ICMS by state: the exceptions grid in place of the old rates by region.
TEST_F(ConsultaDoProduto, ICMSPorEstadoTrocaAsAliquotasPorRegiaoPelasExcecoes)
{
    for (const char *porEstado : {"N", "S"}) {
        SCOPED_TRACE(porEstado);
        Sql(QStringLiteral("update PARFN set CalcularICMSPorEstados = '%1'").arg(QString::fromLatin1(porEstado)));
        ModuloDados->ParametrosEmpresa.close();
        ModuloDados->ParametrosEmpresa.open();
        TEdicaoProduto e;
        auto *regioes = e.findChild<QWidget *>(QStringLiteral("pnlICMSRegioes"));
        ASSERT_NE(regioes, nullptr);
        EXPECT_EQ(regioes->isHidden(), *porEstado == 'S');
        EXPECT_EQ(e.Grades.value(QStringLiteral("qryExcecaoICMS"))->isHidden(), *porEstado != 'S');
    }
}

}

namespace consulta_produto_teste {

// The city of an ISS exception: the cities of the row's state, read again on entering the cell;
// the CFOP exception shows the output CFOP's description.
TEST_F(ConsultaDoProduto, CidadesDaExcecaoDeISSSaoAsDoEstadoDaLinha)
{
    ModuloDados->Geral.execute(QString::fromUtf8("insert into [Municípios] ([CódigoIBGE], Cidade, UF) values "
                                                 "(3106200, 'Belo Horizonte', 'MG'), (3118601, 'Contagem', 'MG'), (3550308, 'São Paulo', 'SP')"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CODFIS (CODFIS, DESCCOD, NATUREZA) values ('5102', 'Venda de mercadoria', 'S'), "
                                              "('1102', 'Compra para comercialização', 'E')"));
    TEdicaoProduto e;
    e.edtNumref->setText(QStringLiteral("1"));
    e.edtNumref->BuscarRegistro();
    auto *cidade = e.findChild<TDBEdicaoPesquisa *>(QStringLiteral("edtCidade"));
    ASSERT_NE(cidade, nullptr);
    for (const auto &[uf, cidades] : {std::pair{"MG", 2}, std::pair{"SP", 1}}) {
        SCOPED_TRACE(uf);
        db::Dataset &iss = e.qryISSRefMunicipio;
        iss.append();
        iss.fieldByName(QStringLiteral("UF")).setValue(QString::fromLatin1(uf));
        QFocusEvent entra(QEvent::FocusIn);
        QApplication::sendEvent(cidade, &entra);
        ASSERT_NE(cidade->LookupTable(), nullptr);
        EXPECT_EQ(cidade->LookupTable()->recordCount(), cidades);
        iss.cancel();
    }
    db::Dataset &cfop = e.qryREFExcecoesCFOP;
    cfop.append();
    cfop.fieldByName(QStringLiteral("CFOP")).setValue(QStringLiteral("5102"));
    EXPECT_EQ(cfop.fieldByName(QStringLiteral("DESCCOD")).asString(), QStringLiteral("Venda de mercadoria"));
    cfop.fieldByName(QStringLiteral("CFOP")).setValue(QStringLiteral("1102"));
    EXPECT_TRUE(cfop.fieldByName(QStringLiteral("DESCCOD")).asString().isEmpty());
    cfop.cancel();
}

}

namespace consulta_produto_teste {

// Without characteristics every column of REFX after the key is a line; entering the inspector
// makes the product's row, saved with the product under its number. A REFX of the key alone
// shows nothing and saves nothing.
TEST_F(ConsultaDoProduto, CamposExtrasSemCaracteristicasSaoAsColunasDeRefx)
{
    Parametro("UsarCamposExtrasProduto", "S");
    {
        TEdicaoProduto e;
        auto *inspetor = e.findChild<TInspetorDeDados *>(QStringLiteral("dtiRefx"));
        ASSERT_NE(inspetor, nullptr);
        EXPECT_TRUE(inspetor->isHidden());
        EXPECT_EQ(inspetor->count(), 0);
    }
    Sql(QStringLiteral("alter table REFX add COR VARCHAR(20)"));
    Sql(QStringLiteral("alter table REFX add LINHA VARCHAR(20)"));
    TEdicaoProduto e;
    auto *inspetor = e.findChild<TInspetorDeDados *>(QStringLiteral("dtiRefx"));
    ASSERT_NE(inspetor, nullptr);
    ASSERT_EQ(inspetor->count(), 2);
    EXPECT_EQ(inspetor->line(0).name(), QStringLiteral("COR"));
    EXPECT_EQ(inspetor->line(1).name(), QStringLiteral("LINHA"));
    e.btnIncluirClick();
    for (const auto &[campo, valor] : {std::pair{"IDENT", "Verniz"}, std::pair{"Tipo", "G"}, std::pair{"UNIDADE", "L"},
                                       std::pair{"TIPREF", "01"}})
        e.TabelaEdicao.fieldByName(QString::fromLatin1(campo)).setValue(QString::fromLatin1(valor));
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(inspetor, &entra);
    inspetor->line(0).setText(QStringLiteral("Azul"));
    QString mensagem;
    e.GravarRegistro(false, mensagem, nullptr, true);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    const int numero = e.TabelaEdicao.fieldByName(QStringLiteral("NUMREF")).asInteger();
    db::Dataset d(QStringLiteral("leitura"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select COR from REFX where NUMREFX = %1").arg(numero));
    d.open();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field(0).asString(), QStringLiteral("Azul"));
}

}

namespace consulta_produto_teste {

// A finished product is one of the products applied as '1' or '4', and the list gives its name.
TEST_F(ConsultaDoProduto, ProdutoAcabadoVemDaListaDeAplicacao)
{
    Sql(QString::fromUtf8("update REF set [Aplicação] = '4' where NUMREF = 2"));
    Sql(QString::fromUtf8("update REF set [Aplicação] = '2' where NUMREF = 3"));
    Sql(QString::fromUtf8("update REF set [Aplicação] = '3' where NUMREF = 1"));
    TEdicaoProduto e;
    e.edtNumref->setText(QStringLiteral("1"));
    e.edtNumref->BuscarRegistro();
    db::Dataset &acabados = e.qryProdutosAcabados;
    ASSERT_TRUE(acabados.isActive());
    acabados.append();
    db::Field &produto = acabados.fieldByName(QStringLiteral("ProdutoAcabado"));
    EXPECT_NO_THROW(produto.setValue(2));
    EXPECT_EQ(acabados.fieldByName(QStringLiteral("Ident")).asString(), QStringLiteral("Lixa"));
    EXPECT_THROW(produto.setValue(3), EErro);
    acabados.cancel();
}

}

namespace consulta_produto_teste {

// A works input keeps only the columns of its type: the group box of its type is shown, and the
// save clears what belongs to the others.
TEST_F(ConsultaDoProduto, InsumoDeObraGuardaSoAsColunasDoSeuTipo)
{
    const struct {
        const char *tipo, *grupo;
        bool producao, custo, depreciacao;
    } casos[] = {
        {"Mão de obra", "grpMaoDeObra", true, false, false},
        {"Equipamento", "grpEquipamento", true, true, true},
        {"Diversos", "grpDiversos", false, false, false},
    };
    int numero = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        TEdicaoProduto e;
        e.SistemaSelecionado = QStringLiteral("OB");
        e.btnIncluirClick();
        for (const auto &[campo, valor] : {std::pair{"IDENT", "Betoneira"}, std::pair{"Tipo", "G"}, std::pair{"UNIDADE", "H"},
                                           std::pair{"TIPREF", "01"}})
            e.TabelaEdicao.fieldByName(QString::fromLatin1(campo)).setValue(QString::fromLatin1(valor));
        e.TabelaEdicao.fieldByName(QStringLiteral("CODREF")).setValue(QStringLiteral("OB%1").arg(++numero));
        e.TabelaEdicao.fieldByName(QStringLiteral("TipoInsumo")).setValue(QString::fromUtf8(c.tipo));
        for (const char *g : {"grpEquipamento", "grpMaoDeObra", "grpDiversos"})
            EXPECT_EQ(e.findChild<QWidget *>(QString::fromLatin1(g))->isHidden(), qstrcmp(g, c.grupo) != 0) << g;
        e.TabelaEdicao.fieldByName(QString::fromUtf8("Produção")).setValue(160);
        e.TabelaEdicao.fieldByName(QStringLiteral("CustoOpImprodutivo")).setValue(12.5);
        e.TabelaEdicao.fieldByName(QString::fromUtf8("Depreciação")).setValue(300);
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select [Produção], CustoOpImprodutivo, [Depreciação] from REF where CODREF = 'OB%1'").arg(numero));
        d.open();
        ASSERT_EQ(d.recordCount(), 1);
        EXPECT_EQ(!d.field(0).isNull(), c.producao);
        EXPECT_EQ(!d.field(1).isNull(), c.custo);
        EXPECT_EQ(!d.field(2).isNull(), c.depreciacao);
    }
}

}
