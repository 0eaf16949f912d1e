// The service-order editor and its save: the modes, the search, the rights, a new order with
// its items, the pending services handed on in the save's transaction, a fault inside it, two
// editors on one order and the deletion of an order.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/janela/Tabulacao.h"
#include "fleet/Veiculo.h"
#include "fleet/execucao/EdicaoOS.h"
#include "fleet/execucao/EdicaoOSItem.h"
#include "fleet/execucao/ImpressoesDaOS.h"
#include "fleet/execucao/ItensDaOS.h"
#include "fleet/execucao/OSItemGenerico.h"
#include "platform/ui/MdiHost.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EdicaoOS : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        if (!ModuloDados)
            return;
        CriarModuloVeiculo();
        Maquina(QStringLiteral("E1"), 1, {1000, 1100});
        Maquina(QStringLiteral("E2"), 2, {500}, QStringLiteral("X2"));
    }
    void TearDown() override
    {
        LiberarModuloVeiculo();
        FrotaDaOS::TearDown();
    }
    int Ordem(const QString &codigo, const QString &equipamento = QStringLiteral("E1"), const char *tipoSV = "P")
    {
        Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local) values ('%1', 'A', '%2', '%3', '2026-03-01', 'OF1')")
                .arg(codigo, QLatin1String(tipoSV), equipamento));
        return Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
    }
    static QList<int> Listados(TEdicaoOS &j)
    {
        QList<int> n;
        for (j.qryOS.first(); !j.qryOS.eof(); j.qryOS.next())
            n << j.qryOS.fieldByName(QStringLiteral("NUMOS")).asInteger();
        return n;
    }
    static void Buscar(TEdicaoOS &j, const QString &texto)
    {
        j.edtBuscarOS->setText(texto);
        j.BuscarOS();
    }
    static void Digitar(QWidget *w, const QString &texto)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, texto);
    }
};

TEST(ModosDaEdicaoOS, Tabela)
{
    struct Caso {
        bool manutencao;
        int tipo, subtipo;
        const char *legenda;
        bool listaTodas;
        QStringList subtipos;
        bool aplicacaoVisivel;
    };
    const Caso casos[] = {
        {true, 1, 1, "Ordem de serviço: Edição", true, {}, false},
        {false, 1, 1, "Ordem de serviço: Edição", true, {}, false},
        {false, 2, 1, "Ordem de serviço corretiva: Edição", false, {QStringLiteral("Regular"), QString::fromUtf8("Pré-uso")}, false},
        {false, 2, 2, "Ordem de serviço corretiva em compartimento: Edição", false, {QStringLiteral("Regular"), QStringLiteral("Preditiva")}, false},
        {false, 2, 3, "Ordem de serviço corretiva em subconjunto: Edição", false, {}, true},
    };
    for (const Caso &c : casos) {
        const TModoDaEdicaoOS m = ModoDaEdicaoOS(c.manutencao, c.tipo, c.subtipo);
        EXPECT_EQ(m.legenda, QString::fromUtf8(c.legenda));
        EXPECT_EQ(m.condicaoDosItens.isEmpty(), c.listaTodas) << c.legenda;
        EXPECT_EQ(m.subtipos, c.subtipos) << c.legenda;
        EXPECT_EQ(m.aplicacaoVisivel, c.aplicacaoVisivel) << c.legenda;
    }
    EXPECT_FALSE(ModoDaEdicaoOS(false, 2, 3).subtipoVisivel);
}

TEST(BuscaDaOS, Regras)
{
    struct Caso {
        const char *texto;
        TBuscaDaOS::Tipo tipo;
        int numero;
        bool data;
    };
    const Caso casos[] = {
        {"", TBuscaDaOS::Nada, 0, false},    {"  ", TBuscaDaOS::Nada, 0, false},   {"*", TBuscaDaOS::Todas, 0, false},
        {"12", TBuscaDaOS::Numero, 12, false}, {"0", TBuscaDaOS::Texto, 0, false}, {"-5", TBuscaDaOS::Texto, 0, false},
        {"12a", TBuscaDaOS::Texto, 0, false}, {"01/03/2026", TBuscaDaOS::Texto, 0, true},
    };
    for (const Caso &c : casos) {
        const TBuscaDaOS b = InterpretarBuscaDaOS(QString::fromLatin1(c.texto));
        EXPECT_EQ(b.tipo, c.tipo) << c.texto;
        EXPECT_EQ(b.numero, c.numero) << c.texto;
        EXPECT_EQ(b.data.isValid(), c.data) << c.texto;
    }
}

TEST(DireitosDaOS, Tabela)
{
    struct Caso {
        const char *gerenciar, *loginDaOS, *operador;
        bool pode;
    };
    const Caso casos[] = {
        {"S", "maria", "joao", true},
        {"N", "", "joao", true},
        {"N", " Joao ", "JOAO", true},
        {"N", "maria", "joao", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PodeGerenciarOS(QString::fromLatin1(c.gerenciar), QString::fromLatin1(c.loginDaOS), QString::fromLatin1(c.operador)), c.pode)
            << c.gerenciar << "/" << c.loginDaOS;
    EXPECT_EQ(DireitoDeFechamento(3, QString::fromUtf8("Análise de óleo")), QStringLiteral("PodeFecharOSdeSubconjunto"));
    EXPECT_EQ(DireitoDeFechamento(1, QString::fromUtf8("Análise de óleo")), QStringLiteral("PodeFecharOSdeAnalise"));
    EXPECT_EQ(DireitoDeFechamento(2, QString::fromUtf8("Medição")), QStringLiteral("PodeFecharOS"));
}

// An empty search lists nothing, "*" everything, 12 order 12 alone; a text finds the code.
TEST_F(EdicaoOS, Busca)
{
    QList<int> todas;
    for (int i = 1; i <= 12; ++i)
        todas.prepend(Ordem(QStringLiteral("2026OF1%1P").arg(i, 5, 10, QLatin1Char('0'))));
    TEdicaoOS j(nullptr, true, 1, 1);
    EXPECT_TRUE(Listados(j).isEmpty());
    Buscar(j, QStringLiteral("*"));
    EXPECT_EQ(Listados(j).size(), 12);
    Buscar(j, QStringLiteral("12"));
    EXPECT_EQ(Listados(j), QList<int>{12});
    EXPECT_EQ(j.qryOSINTERNASM.fieldByName(QStringLiteral("NUMOS")).asInteger(), 12) << "the listed order is loaded";
    Buscar(j, QStringLiteral("OF100003"));
    EXPECT_EQ(Listados(j), QList<int>{3});
    Buscar(j, QStringLiteral("' or 1=1 --"));
    EXPECT_TRUE(Listados(j).isEmpty()) << "a text is data";
}

// A new order: without a place (the machine's branch has no workshop) it is refused before any
// transaction; with one it is numbered and created, and its items are added on "Itens".
TEST_F(EdicaoOS, NovaOSComItens)
{
    TEdicaoOS j(nullptr, false, 1, 1);
    j.show();
    QApplication::setActiveWindow(&j);
    Digitar(j.edtData, QStringLiteral("02/03/2026"));
    Digitar(j.edtEquipamento, QStringLiteral("E2"));
    j.edtData->setFocus();
    ASSERT_TRUE(j.PodeIncluirOS());
    EXPECT_EQ(j.btnNova->text(), QStringLiteral("Incluir OS"));
    try {
        j.GravarOS();
        ADD_FAILURE() << "no place";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("É preciso informar o local onde a OS será executada."));
    }
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 0);

    Digitar(j.edtEquipamento, QStringLiteral("E1"));
    j.edtData->setFocus();
    EXPECT_EQ(j.qryOSINTERNASM.fieldByName(QStringLiteral("Local")).asString(), QStringLiteral("OF1")) << "the machine's workshop";
    EXPECT_DOUBLE_EQ(j.qryOSINTERNASM.fieldByName(QStringLiteral("MARCSOLIC")).asFloat(), 1100);
    QTest::mouseClick(j.btnNova, Qt::LeftButton);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODOS + '/' + TIPOSV + '/' + TIPOOS from OSINTERNASM")).toString(), QStringLiteral("2026OF100001P/P/M"));
    EXPECT_EQ(j.pgcOS->tabText(0), QString::fromUtf8("OS 2026OF100001P (nº 1)"));
    EXPECT_EQ(j.btnNova->text(), QStringLiteral("Nova OS"));

    j.pgcOS->setCurrentIndex(1);
    EXPECT_EQ(j.itensDaOS->NumOS(), 1) << "the items page follows the order";
    // the window the frame's "Novo item" opens, as it opens it
    TEdicaoOSItem item;
    item.Preparar(1, 0, {}, &j, &j.itensDaOS->qryItOSInternaSM, false, j.itensDaOS->tipoDeOS, true);
    item.qryItOSInternaSM.fieldByName(QStringLiteral("CODSERVICO")).setValue(QStringLiteral("RV01"));
    item.btnAplicar->click();
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where NUMOS = 1 and CODSERVICO = 'RV01'")), 1);
    EXPECT_EQ(j.itensDaOS->qryItOSInternaSM.recordCount(), 1) << "the items page reads them again";
}

// An opening never shown builds no header; the first show builds it with what the order's state
// made of it meanwhile: the record as read and edited, another user's order closed to the
// operator, the machine's name, a corrective order's caption, the transfer mark.
TEST_F(EdicaoOS, CabecalhoNaPrimeiraExibicao)
{
    const int numos = Ordem(QStringLiteral("2026OF100001C"), QStringLiteral("E1"), "C");
    Sql(QStringLiteral("update OSINTERNASM set Transferida = 'S'"));
    TEdicaoOS j(nullptr, false, 1, 1);
    Buscar(j, QString::number(numos));
    EXPECT_EQ(j.pnlPadrao, nullptr) << "an opening unseen builds no header";
    j.qryOSINTERNASM.edit();
    j.qryOSINTERNASM.fieldByName(QStringLiteral("OBS")).setValue(QStringLiteral("levar ao lavador"));
    j.show();
    ASSERT_NE(j.pnlPadrao, nullptr);
    EXPECT_EQ(j.edtEquipamento->text(), QStringLiteral("E1"));
    EXPECT_EQ(j.memOBS->toPlainText(), QStringLiteral("levar ao lavador")) << "what was set before the show";
    EXPECT_EQ(j.lblDescricaoEquipamento->text(), QString::fromUtf8("Máquina E1"));
    EXPECT_EQ(j.lblObservacoes->text(), QString::fromUtf8("Descrição do serviço a ser executado"));
    EXPECT_TRUE(j.lblTransferida->isVisible());
    EXPECT_FALSE(j.cbxTipoSV->isEnabled()) << "a stored order keeps its kind";
    EXPECT_TRUE(j.pnlPadrao->isEnabled());
    j.qryOSINTERNASM.cancel();
    j.close();

    // the right over another user's order, read before the header exists
    Sql(QStringLiteral("update OSINTERNASM set Login = 'maria'"));
    Sql(QStringLiteral("update Operador set GerenciarOSdeTerceiros = 'N' where NOME = '%1'").arg(ModuloDados->ObterNomeOperador()));
    TEdicaoOS outra(nullptr, false, 1, 1);
    Buscar(outra, QString::number(numos));
    outra.show();
    ASSERT_NE(outra.pnlPadrao, nullptr);
    EXPECT_FALSE(outra.pnlPadrao->isEnabled()) << "another user's order";
    EXPECT_EQ(outra.Cabecalho(), outra.pnlPadrao) << "built once";
    Sql(QStringLiteral("update Operador set GerenciarOSdeTerceiros = 'S'"));
}

// A routine attached to the window finds the header's boxes when it runs at the creation,
// though a window without one leaves them for its first show.
TEST_F(EdicaoOS, RotinaDaJanelaVeOCabecalho)
{
    RegistrarCustomizacao();
    db::Dataset rotina;
    rotina.setConnection(&ModuloDados->EmpresaAdm);
    rotina.setSql(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Status, Titulo, Fonte) values ('OSComRotina', 'Pascal', 'Tela', 'Ativo', 'OS', :Fonte)"));
    rotina.paramByName(QStringLiteral("Fonte")).setValue(QStringLiteral("unit OSComRotina;\n\nprocedure AoCriar(Solicitante: String);\nbegin\n"
                                                                         "  lblTransferida.Caption := 'vista pela rotina';\nend;\nend.\n"));
    rotina.execSQL();
    const int id = Valor(QStringLiteral("select max(idPrgAgr) from PrgAgr")).toInt();
    // a pending requester is taken only where there is a main window
    QMainWindow principal;
    ui::setMainWindow(&principal, nullptr);
    auto solicitante = std::make_unique<TSolicitante>();
    solicitante->IdPrograma = id;
    DefinirSolicitantePendente(std::move(solicitante));
    TEdicaoOS j(nullptr, false, 1, 1);
    RetirarSolicitantePendente();
    ui::setMainWindow(nullptr, nullptr);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    ASSERT_NE(j.pnlPadrao, nullptr);
    EXPECT_EQ(j.lblTransferida->text(), QStringLiteral("vista pela rotina"));
}

// The tab order of the shown window is the order its boxes stand in, though the header, the list
// and the items grid are built at their first show.
TEST_F(EdicaoOS, OrdemDeTabulacao)
{
    const int numos = Ordem(QStringLiteral("2026OF100001P"));
    TEdicaoOS j(nullptr, false, 1, 1);
    Buscar(j, QString::number(numos));
    j.show();
    const auto paradas = [&j] {
        QStringList nomes;
        for (QWidget *w = j.nextInFocusChain(); w && w != &j; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&j) && w->isEnabled() && !w->focusProxy())
                nomes << w->objectName();
        return nomes;
    };
    const QString abas = j.pgcOS->findChild<QTabBar *>()->objectName();
    EXPECT_EQ(paradas(), (QStringList{QStringLiteral("edtBuscarOS"), QStringLiteral("cbxAbertas"), QStringLiteral("cbxPreventivas"),
                                      QStringLiteral("grdModelo"), abas, QStringLiteral("edtData"), QStringLiteral("cbxClassificacao"),
                                      QStringLiteral("edtEquipamento"), QStringLiteral("edtMarcSolic"), QStringLiteral("edtPrevisao"),
                                      QStringLiteral("edtEntrada"), QStringLiteral("chbLiberada"), QStringLiteral("edtLogin"),
                                      QStringLiteral("memObservacoes"), QStringLiteral("memOBS"), QStringLiteral("btnNova"), QStringLiteral("btnFechar"),
                                      QStringLiteral("btnImprimir")}));
    j.pgcOS->setCurrentIndex(1);
    EXPECT_EQ(paradas(), (QStringList{QStringLiteral("edtBuscarOS"), QStringLiteral("cbxAbertas"), QStringLiteral("cbxPreventivas"),
                                      QStringLiteral("grdModelo"), abas, QStringLiteral("grdItensOS"), QStringLiteral("btnEditar"),
                                      QStringLiteral("chbModoSelecao"), QStringLiteral("btnNova"), QStringLiteral("btnFechar"), QStringLiteral("btnImprimir")}));
}

// Saving an order closed meanwhile hands its pending services on in the save's transaction; a
// fault after them leaves the order and the pending services as they were and what was typed
// on the screen; the next save does it all.
TEST_F(EdicaoOS, PendentesNaTransacaoDaGravacao)
{
    Sql(QStringLiteral("update PARFROTA set ModoTratamentoItensPendentesOS = '2'"));
    const int numos = Ordem(QStringLiteral("2026OF100001P"));
    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, STATUS) values (%1, 1, 'LB01', 'P', 'L', 'P'), "
                       "(%1, 2, 'LB02', 'P', 'L', 'P')")
            .arg(numos));
    Sql(QString::fromUtf8("update OSINTERNASM set Saída = '2026-03-05' where NUMOS = %1").arg(numos));
    TEdicaoOS j(nullptr, true, 1, 1);
    Buscar(j, QString::number(numos));
    j.qryOSINTERNASM.edit();
    j.qryOSINTERNASM.fieldByName(QStringLiteral("OBS")).setValue(QStringLiteral("levar ao lavador"));
    const auto tudo = [] {
        return Linhas(QStringLiteral("select * from OSINTERNASM order by NUMOS")) + Linhas(QStringLiteral("select * from ITOSINTERNASM order by ID_ITOSINTERNA"))
               + Linhas(QStringLiteral("select * from SvPend order by 1"));
    };
    const QString antes = tudo();
    // a fault after the pending services, and one after the header too, just before the commit
    struct Caso {
        std::function<void()> *gancho;
        const char *escrito;   // the pending services and the note when the fault comes
    };
    for (const Caso &c : {Caso{&j.FalhaAposPendentes, "2|"}, Caso{&j.FalhaAntesDoCommit, "2|levar ao lavador"}}) {
        presenter.shown.clear();
        QString escrito;
        *c.gancho = [&] {
            escrito = QString::number(Contar(QStringLiteral("SvPend"))) + u'|' + Valor(QStringLiteral("select OBS from OSINTERNASM")).toString();
            throw EErro(QStringLiteral("falha provocada"));
        };
        EXPECT_FALSE(j.GravarOS());
        *c.gancho = nullptr;
        EXPECT_EQ(escrito, QString::fromUtf8(c.escrito));
        EXPECT_EQ(presenter.texts().value(0), QStringLiteral("falha provocada"));
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
        EXPECT_EQ(tudo(), antes) << c.escrito;
        EXPECT_EQ(j.qryOSINTERNASM.fieldByName(QStringLiteral("OBS")).asString(), QStringLiteral("levar ao lavador")) << "nothing typed is lost";
    }

    EXPECT_TRUE(j.GravarOS());
    EXPECT_EQ(Contar(QStringLiteral("SvPend where Equipamento = 'E1' and NUMOS is null")), 2);
    EXPECT_EQ(Valor(QStringLiteral("select OBS from OSINTERNASM")).toString(), QStringLiteral("levar ao lavador"));
    EXPECT_TRUE(j.GravarOS()) << "nothing to write";
}

// Two editors on one order: the second save is told the row changed, writes nothing and keeps
// what was typed.
TEST_F(EdicaoOS, DoisEditoresNaMesmaOS)
{
    const int numos = Ordem(QStringLiteral("2026OF100001P"));
    TEdicaoOS a(nullptr, true, 1, 1), b(nullptr, true, 1, 1);
    for (TEdicaoOS *j : {&a, &b}) {
        Buscar(*j, QString::number(numos));
        j->qryOSINTERNASM.edit();
    }
    a.qryOSINTERNASM.fieldByName(QStringLiteral("OBS")).setValue(QStringLiteral("de A"));
    b.qryOSINTERNASM.fieldByName(QStringLiteral("OBS")).setValue(QStringLiteral("de B"));
    EXPECT_TRUE(a.GravarOS());
    presenter.shown.clear();
    EXPECT_FALSE(b.GravarOS());
    ASSERT_FALSE(presenter.texts().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select OBS from OSINTERNASM")).toString(), QStringLiteral("de A"));
    EXPECT_EQ(b.qryOSINTERNASM.fieldByName(QStringLiteral("OBS")).asString(), QStringLiteral("de B"));
    EXPECT_TRUE(b.qryOSINTERNASM.isEditing());
}

// Deleting an order: refused without the right over another user's order; otherwise the order
// goes with its items and checks, a predictive service it took waits again and the log tells.
TEST_F(EdicaoOS, ExclusaoDaOS)
{
    const int numos = Ordem(QStringLiteral("2026OF100001P"));
    Sql(QStringLiteral("update OSINTERNASM set Login = 'maria'"));
    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, STATUS) values (%1, 1, 'PR01', 'C', 'P')").arg(numos));
    Sql(QStringLiteral("insert into ITOSINTERNACP (ID_ITOSINTERNA, ID_Componente) values ((select max(ID_ITOSINTERNA) from ITOSINTERNASM), 1)"));
    Sql(QString::fromUtf8("insert into SvPend (Equipamento, Serviço, Tipo, NUMOS) values ('E1', 'PR01', 'L', %1)").arg(numos));
    const QString operador = ModuloDados->ObterNomeOperador();
    Sql(QStringLiteral("update Operador set GerenciarOSdeTerceiros = 'N' where NOME = '%1'").arg(operador));
    try {
        ExcluirOS(ModuloDados->Empresa, numos, 1, 1, QString());
        ADD_FAILURE() << "another user's order";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Você não tem permissão para deletar essa OS."));
    }
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 1);
    Sql(QStringLiteral("update Operador set GerenciarOSdeTerceiros = 'S'"));
    ExcluirOS(ModuloDados->Empresa, numos, 1, 1, QString());
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 0);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM")), 0);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNACP")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SvPend where NUMOS is null")), 1);
    EXPECT_EQ(Contar(QString::fromUtf8("RegMov where Tipo = 'Exclusão de OS'")), 1);
}

}

// The print button: none on a new order; a preventive order goes to the preventive print and any
// other to the corrective one, each set to that order; another user's order closed to the
// operator shows no button.
TEST_F(EdicaoOS, ImpressaoDaOS)
{
    const int preventiva = Ordem(QStringLiteral("2026OF100001P"));
    const int corretiva = Ordem(QStringLiteral("2026OF100002C"), QStringLiteral("E2"), "C");
    QStringList impressos;
    ImpressoesDaOS().AbrirImpressaoOS = [&](const QString &c) { impressos << QStringLiteral("P:") + c; };
    ImpressoesDaOS().AbrirImpressaoOSCorretiva = [&](const QString &c) { impressos << QStringLiteral("C:") + c; };
    {
        TEdicaoOS j(nullptr, false, 1, 1);
        j.show();
        EXPECT_EQ(j.btnImprimir->toolTip(), QString::fromUtf8("Imprimir orçamento..."));
        EXPECT_TRUE(j.btnImprimir->isHidden()) << "a new order";
        for (const int numos : {preventiva, corretiva}) {
            Buscar(j, QString::number(numos));
            ASSERT_TRUE(j.btnImprimir->isVisible()) << numos;
            QTest::mouseClick(j.btnImprimir, Qt::LeftButton);
        }
        EXPECT_EQ(impressos, (QStringList{QStringLiteral("P:2026OF100001P"), QStringLiteral("C:2026OF100002C")}));
    }
    Sql(QStringLiteral("update OSINTERNASM set Login = 'maria'"));
    Sql(QStringLiteral("update Operador set GerenciarOSdeTerceiros = 'N' where NOME = '%1'").arg(ModuloDados->ObterNomeOperador()));
    {
        TEdicaoOS j(nullptr, false, 1, 1);
        j.show();
        Buscar(j, QString::number(preventiva));
        EXPECT_TRUE(j.btnImprimir->isHidden()) << "another user's order";
    }
    Sql(QStringLiteral("update Operador set GerenciarOSdeTerceiros = 'S'"));
    RestaurarImpressoesDaOS();
}

// Enter walks the controls, except in the search box, which searches; past the order page's last
// control, where "Nova OS" would come, it goes on to the items page.
TEST_F(EdicaoOS, EnterPassaAoProximoControle)
{
    const int numos = Ordem(QStringLiteral("2026OF100001P"));
    TEdicaoOS j(nullptr, false, 1, 1);
    j.show();
    QApplication::setActiveWindow(&j);
    j.edtBuscarOS->setFocus();
    j.edtBuscarOS->setText(QString::number(numos));
    QTest::keyClick(j.edtBuscarOS, Qt::Key_Return);
    EXPECT_EQ(Listados(j), QList<int>{numos});
    EXPECT_TRUE(j.edtBuscarOS->hasFocus()) << "the search box keeps the focus";

    j.edtData->setFocus();
    QWidget *data = QApplication::focusWidget();
    QWidget *proximo = ProximoControle(data, &j);
    ASSERT_NE(proximo, nullptr);
    QTest::keyClick(data, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), proximo);

    QWidget *ultimo = nullptr;
    for (QWidget *w : j.pgcOS->widget(0)->findChildren<QWidget *>())
        if (ProximoControle(w, &j) == j.btnNova && w->isVisible() && w->isEnabled())
            ultimo = w;
    ASSERT_NE(ultimo, nullptr) << "the order page's last control comes before \"Nova OS\"";
    ultimo->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(j.pgcOS->currentIndex(), 1) << "the items page";
    EXPECT_FALSE(j.btnNova->hasFocus());
}
