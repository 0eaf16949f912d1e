// The order prints on a real database: one order by its code or those of a filter, a code
// needed when no filter is, the caller's order alone whatever filter is stored, released
// preventive orders with the services marked to print, the corrective order's last service,
// the situation, and the risks of the order's place with their measures.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "fleet/impressao/ImpressaoOS.h"
#include "platform/ui/Modal.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using testsupport::textos;

namespace {

TEST(CodigoDaOSImpresso, GruposPeloTamanho)
{
    struct Caso {
        const char *codigo;
        bool corretiva;
        const char *subtipo, *impresso;
    };
    const Caso casos[] = {
        {"2023OF10042P", false, "Regular", "2023-OF1-0042-P"},
        {"2024OF100042P", false, "Regular", "2024-OF1-00042-P"},
        // the year-based width is not asked: a four-digit number after 2023 keeps its groups
        {"2024OF10042C", true, "Regular", "2024-OF1-0042-C"},
        {"2024OF100042C", true, "Pré-uso", "2024-OF1-00042-CP"},
        // a preventive order of that subtype has no mark
        {"2024OF100042P", false, "Pré-uso", "2024-OF1-00042-P"},
        {"ANTIGA", false, "", "ANTIGA"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(impressao_os::CodigoImpresso(QString::fromUtf8(c.codigo), c.corretiva, QString::fromUtf8(c.subtipo)), QString::fromUtf8(c.impresso))
            << c.codigo;
}

class ImpressaoOS : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        if (!ModuloDados)
            return;
        Maquina(QStringLiteral("E1"), 1, {1000});
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL, OrientacoesDeSeguranca) values ('01', 'Matriz', 'Use os EPIs')",
                 "insert into RiscosSM (Id, Descrição, Medidas) values (1, 'Ruído', 'Protetor auricular'), (2, 'Queda', 'Cinto de segurança')",
                 "insert into MedidasDeControle (Local, Risco) values ('OF1', 1), ('PAT', 2)",
                 // released, unreleased, and two correctives; the first corrective is of "Pré-uso"
                 "insert into OSINTERNASM (NUMOS, CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local, SUBTIPO, Liberada) values "
                 "(1, '2026OF100001P', 'A', 'P', 'E1', '2026-03-02', 'OF1', 'Regular', 'S'), "
                 "(2, '2026OF100002P', 'A', 'P', 'E1', '2026-03-02', 'OF1', 'Regular', 'N'), "
                 "(3, '2026OF100003C', 'M', 'C', 'E1', '2026-03-03', 'OF1', 'Pré-uso', 'N'), "
                 "(4, '2026OF100004C', 'M', 'C', 'E1', '2026-03-04', NULL, 'Regular', 'N')",
                 "insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, Imprimir) values "
                 "(1, 1, 'LB01', 'P', 'L', NULL), (1, 2, 'RV01', 'P', 'R', 'N'), (1, 3, 'LB02', 'P', 'L', 'S'), "
                 "(2, 1, 'LB01', 'P', 'L', 'S'), "
                 "(3, 1, 'RV01', 'C', 'C', 'S'), (3, 2, 'LB01', 'C', 'C', 'S'), "
                 "(4, 1, 'LB02', 'C', 'C', 'S')",
             })
            Sql(QString::fromUtf8(sql));
    }
    // What a run printed: the orders' codes, or the error that stopped it.
    struct Impresso {
        QStringList codigos;
        QString erro;
        std::unique_ptr<TVisualizacaoDeRelatorio> tela;
    };
    static Impresso Imprimir(TImpressaoOSBase &janela)
    {
        Impresso i;
        try {
            i.tela.reset(janela.Visualizar());
        } catch (const EAbort &) {
            // nothing selected: the run asks and stops, printing nothing
            return i;
        } catch (const std::exception &e) {
            i.erro = QString::fromUtf8(e.what());
            return i;
        }
        auto *tela = qobject_cast<TImpressaoOSVisualizacaoBase *>(i.tela.get());
        if (!tela)
            return i;
        db::Dataset &d = tela->OrdemServico;
        for (d.first(); !d.eof(); d.next())
            i.codigos << d.fieldByName(QStringLiteral("CODOS")).asString();
        return i;
    }
};

const QString kSemCodigo = QString::fromUtf8("É preciso informar o código da OS, ou um filtro");

// From the menu: no code and no filter, or the filter ignored, stops the run before anything
// is read; a typed code prints that order, a filter the orders it selects.
TEST_F(ImpressaoOS, CodigoOuFiltro)
{
    TImpressaoOSCorretiva janela(nullptr);
    EXPECT_TRUE(janela.edtOS->isEnabled());
    EXPECT_TRUE(janela.edtOS->text().isEmpty());
    janela.memFiltro->setPlainText(QString::fromUtf8("Não há nenhum filtro definido\n"));
    EXPECT_EQ(Imprimir(janela).erro, kSemCodigo);
    janela.memFiltro->setPlainText(QStringLiteral("Equipamento: E1"));
    janela.cbxIgnorarFiltro->setChecked(true);
    EXPECT_EQ(Imprimir(janela).erro, kSemCodigo);
    // the options are as they were
    EXPECT_EQ(janela.memFiltro->toPlainText(), QStringLiteral("Equipamento: E1"));

    janela.cbxIgnorarFiltro->setChecked(false);
    Impresso i = Imprimir(janela);
    EXPECT_EQ(i.erro, QString());
    EXPECT_EQ(i.codigos, (QStringList{QStringLiteral("2026OF100003C"), QStringLiteral("2026OF100004C")}));
    // a code typed as text, quote and all, is a value
    janela.edtOS->setText(QStringLiteral("2026OF100004C' or 1=1 --"));
    EXPECT_TRUE(Imprimir(janela).codigos.isEmpty());
    janela.edtOS->setText(QStringLiteral("2026OF100004C"));
    EXPECT_EQ(Imprimir(janela).codigos, QStringList{QStringLiteral("2026OF100004C")});
}

// Opened by the corrective consultation with an order's code: the code shows disabled, the
// filter cannot be changed nor used, and the order prints alone with its last service and the
// risks of its place; a preventive code prints nothing there.
TEST_F(ImpressaoOS, DaConsultaSoAOrdem)
{
    TImpressaoOSCorretiva janela(nullptr, QStringLiteral("2026OF100003C"));
    EXPECT_EQ(janela.edtOS->text(), QStringLiteral("2026OF100003C"));
    EXPECT_FALSE(janela.edtOS->isEnabled());
    EXPECT_FALSE(janela.btnFiltro->isEnabled());
    EXPECT_TRUE(janela.cbxIgnorarFiltro->isChecked());
    EXPECT_FALSE(janela.cbxIgnorarFiltro->isEnabled());
    // a stored filter of another order, and the box unticked behind the window's back
    janela.memFiltro->setPlainText(QStringLiteral("codos: 2026OF100004C"));
    janela.cbxIgnorarFiltro->setChecked(false);
    Impresso i = Imprimir(janela);
    ASSERT_EQ(i.erro, QString());
    EXPECT_EQ(i.codigos, QStringList{QStringLiteral("2026OF100003C")});
    auto *tela = static_cast<TImpressaoOSVisualizacaoBase *>(i.tela.get());
    tela->OrdemServico.first();
    EXPECT_EQ(tela->OrdemServico.fieldByName(QStringLiteral("CODSERVICO")).asString(), QStringLiteral("LB01"));
    EXPECT_EQ(tela->OrdemServico.fieldByName(QStringLiteral("Urgencia")).asString(), QString::fromUtf8("Não"));
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("detRisco")), QStringList{QString::fromUtf8("Ruído")});
    EXPECT_EQ(textos(r, QStringLiteral("detMedidas")), QStringList{QStringLiteral("Protetor auricular")});
    EXPECT_EQ(textos(r, QStringLiteral("detOrientacoes")), QStringList{QStringLiteral("Use os EPIs")});
    ASSERT_FALSE(textos(r, QStringLiteral("memTitulo")).isEmpty());
    EXPECT_TRUE(textos(r, QStringLiteral("memTitulo")).front().startsWith(QString::fromUtf8("ORDEM DE SERVIÇOS CORRETIVOS OS Nº.: 3   2026-OF1-00003-C")));

    TImpressaoOSCorretiva preventiva(nullptr, QStringLiteral("2026OF100001P"));
    i = Imprimir(preventiva);
    EXPECT_EQ(i.erro, QString());
    EXPECT_TRUE(i.codigos.isEmpty());
}

// The corrective layout's order lines, caption and value as printed: the machine's model under
// the machine, read by the print's own statement.
TEST_F(ImpressaoOS, LinhasDaOrdemCorretiva)
{
    TImpressaoOSCorretiva janela(nullptr, QStringLiteral("2026OF100003C"));
    Impresso i = Imprimir(janela);
    ASSERT_EQ(i.erro, QString());
    const report::PreparedReport &r = i.tela->Preparado();
    QStringList linhas;
    for (int n = 0; n < 3; ++n)
        linhas << textos(r, QStringLiteral("memRotulo%1").arg(n)).join(u'|') + u'=' + textos(r, QStringLiteral("detValor%1").arg(n)).join(u'|');
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("ABERTURA:=03/03/2026"), QString::fromUtf8("EQUIPAMENTO:=E1 - Máquina E1"), QStringLiteral("MODELO:=CAT")}));
    EXPECT_EQ(textos(r, QStringLiteral("memRotulo3")), QStringList{QString::fromUtf8("HORÍMETRO DIÁRIO:")}) << "the lines after it move down";
}

// A corrective service on a tyre names the tyre by its code, not by its key.
TEST_F(ImpressaoOS, PneuPeloCodigo)
{
    Sql(QString::fromUtf8("insert into PNEU (ID_Pneu, Código, Veículo, Posição) values (21, 'PN07', 1, 'DD1')"));
    Sql(QStringLiteral("update ITOSINTERNASM set Pneu = 21 where NUMOS = 4"));
    TImpressaoOSCorretiva janela(nullptr, QStringLiteral("2026OF100004C"));
    Impresso i = Imprimir(janela);
    ASSERT_EQ(i.erro, QString());
    ASSERT_EQ(i.codigos, QStringList{QStringLiteral("2026OF100004C")});
    auto *tela = static_cast<TImpressaoOSVisualizacaoBase *>(i.tela.get());
    tela->OrdemServico.first();
    EXPECT_EQ(tela->OrdemServico.fieldByName(QStringLiteral("Tipo")).asString(), QStringLiteral("em pneu PN07"));
    EXPECT_EQ(tela->OrdemServico.fieldByName(QString::fromUtf8("Código pneu")).asString(), QStringLiteral("PN07"));
    EXPECT_EQ(tela->OrdemServico.fieldByName(QStringLiteral("Pneu")).asInteger(), 21);
}

// The preventive print: only a released order, only the services not marked "N" (null
// prints), the situation chosen, and the place's risks.
TEST_F(ImpressaoOS, PreventivaLiberadaEServicosMarcados)
{
    TImpressaoOS janela(nullptr, QStringLiteral("2026OF100001P"));
    Impresso i = Imprimir(janela);
    ASSERT_EQ(i.erro, QString());
    EXPECT_EQ(i.codigos, QStringList{QStringLiteral("2026OF100001P")});
    const report::PreparedReport &r = i.tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("detServico0")), (QStringList{QStringLiteral("LB01"), QStringLiteral("LB02")}));
    EXPECT_EQ(textos(r, QStringLiteral("detRisco")), QStringList{QString::fromUtf8("Ruído")});

    struct Caso {
        const char *codigo;
        int situacao;
        bool imprime;
    };
    const Caso casos[] = {
        {"2026OF100002P", impressao_os::Todas, false},  // not released
        {"2026OF100001P", impressao_os::Abertas, true},
        {"2026OF100001P", impressao_os::Fechadas, false},  // open order
        {"2026OF100003C", impressao_os::Todas, false},     // a corrective
    };
    for (const Caso &c : casos) {
        TImpressaoOS j(nullptr);
        j.edtOS->setText(QString::fromLatin1(c.codigo));
        j.cbxStatus->setCurrentIndex(c.situacao);
        const Impresso p = Imprimir(j);
        EXPECT_EQ(p.erro, QString()) << c.codigo;
        EXPECT_EQ(p.codigos.size(), c.imprime ? 1 : 0) << c.codigo << " " << c.situacao;
    }
    // closed by its exit date, it prints among "Fechadas"
    Sql(QString::fromUtf8("update OSINTERNASM set Saída = '2026-03-05' where NUMOS = 1"));
    TImpressaoOS fechadas(nullptr, QStringLiteral("2026OF100001P"));
    fechadas.cbxStatus->setCurrentIndex(impressao_os::Fechadas);
    EXPECT_EQ(Imprimir(fechadas).codigos, QStringList{QStringLiteral("2026OF100001P")});
}

// A stored model's objects named for it: "detCodos" prints the grouped code, with "P" behind a
// corrective "Pré-uso" order; the service's objects print empty for a service not of kind "C".
TEST_F(ImpressaoOS, ObjetosDoModeloArmazenado)
{
    Sql(QStringLiteral("update ITOSINTERNASM set TIPOITEMOS = 'L' where NUMOS = 4"));
    TImpressaoOSCorretivaVisualizacao tela;
    report::Band *ordem = tela.Relatorio.findBand(QStringLiteral("bndOrdem"));
    ASSERT_NE(ordem, nullptr);
    ordem->addMemo(QStringLiteral("detCodos"), QRectF(0, 0, 120, 12), QStringLiteral("[frpCampos.\"CODOS\"]"));
    ordem->addMemo(QStringLiteral("detItem"), QRectF(120, 0, 60, 12), QStringLiteral("[frpCampos.\"ITEM\"]"));
    ordem->addMemo(QStringLiteral("detOutro"), QRectF(180, 0, 60, 12), QStringLiteral("[frpCampos.\"ITEM\"]"));
    QString sql = tela.SqlDaOrdem;
    for (const char *marca : {"/*FiltroOS*/", "/*FiltroLocal*/", "/*FiltroStatus*/"})
        sql.replace(QString::fromLatin1(marca), QString());
    tela.OrdemServico.setSql(sql);
    tela.OrdemServico.open();
    ASSERT_TRUE(tela.Preparar());
    const report::PreparedReport &r = tela.Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("detCodos")), (QStringList{QStringLiteral("2026-OF1-00003-CP"), QStringLiteral("2026-OF1-00004-C")}));
    EXPECT_EQ(textos(r, QStringLiteral("detItem")), (QStringList{QStringLiteral("2"), QString()}));
    EXPECT_EQ(textos(r, QStringLiteral("detOutro")), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
}

// An operator kept to some places prints only the orders of those places, the codes bound as
// values; without the installation option the places are not restricted.
TEST_F(ImpressaoOS, LocaisDoOperador)
{
    const QString nome = ModuloDados->ObterNomeOperador();
    Sql(QStringLiteral("delete from OPERADOR where NOME = '%1'").arg(nome));
    Sql(QStringLiteral("insert into OPERADOR (Numero, NOME, \"Acesso livre a locais\") values (91, '%1', 'N')").arg(nome));
    Sql(QStringLiteral("insert into OPLOCAL (NUMERO, LOCAL) values (91, 'PAT')"));
    struct Caso {
        bool opcao;
        QStringList codigos;
    };
    const Caso casos[] = {
        {true, {QStringLiteral("2026OF100004C")}},
        {false, {QStringLiteral("2026OF100003C"), QStringLiteral("2026OF100004C")}},
    };
    for (const Caso &c : casos) {
        DefinirUsarCentroCustoPorOperador(c.opcao);
        TImpressaoOSCorretiva janela(nullptr);
        janela.memFiltro->setPlainText(QStringLiteral("Equipamento: E1"));
        EXPECT_EQ(Imprimir(janela).codigos, c.codigos) << c.opcao;
    }
    DefinirUsarCentroCustoPorOperador(std::nullopt);
}

// The built-in title counts each order's pages from 1.
TEST_F(ImpressaoOS, PaginasDeCadaOrdem)
{
    for (int item = 10; item < 80; ++item)
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS) values (1, %1, 'LB01', 'P', 'L')").arg(item));
    Sql(QStringLiteral("update OSINTERNASM set Liberada = 'S' where NUMOS = 2"));
    TImpressaoOS janela(nullptr);
    janela.memFiltro->setPlainText(QStringLiteral("Equipamento: E1"));
    Impresso i = Imprimir(janela);
    ASSERT_EQ(i.erro, QString());
    ASSERT_EQ(i.codigos, (QStringList{QStringLiteral("2026OF100001P"), QStringLiteral("2026OF100002P")}));
    QStringList paginas;
    for (const QString &t : textos(i.tela->Preparado(), QStringLiteral("memTitulo")))
        paginas << t.section(QStringLiteral("   "), 1);
    ASSERT_GE(paginas.size(), 3);
    EXPECT_EQ(paginas.front(), QStringLiteral("2026-OF1-00001-P   PG 1"));
    EXPECT_EQ(paginas.at(1), QStringLiteral("2026-OF1-00001-P   PG 2"));
    EXPECT_EQ(paginas.back(), QStringLiteral("2026-OF1-00002-P   PG 1"));
}

// From an order's third page on, its machine and opening print again under the title; the
// next order starts without them.
TEST_F(ImpressaoOS, CabecalhoDeContinuacao)
{
    for (int item = 10; item < 200; ++item)
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS) values (1, %1, 'LB01', 'P', 'L')").arg(item));
    Sql(QStringLiteral("update OSINTERNASM set Liberada = 'S' where NUMOS = 2"));
    TImpressaoOS janela(nullptr);
    janela.memFiltro->setPlainText(QStringLiteral("Equipamento: E1"));
    Impresso i = Imprimir(janela);
    ASSERT_EQ(i.erro, QString());
    QStringList paginas;
    for (const report::PreparedPage &p : i.tela->Preparado().pages) {
        const QStringList continuacao = textos(p, QStringLiteral("memContinuacao"));
        paginas << textos(p, QStringLiteral("memTitulo")).value(0).section(QStringLiteral("   "), 1)
                       + (continuacao.isEmpty() ? QString() : QStringLiteral(" | ") + continuacao.join(u'+'));
    }
    ASSERT_GE(paginas.size(), 4) << paginas.join(u'\n').toStdString();
    const QString continuacao = QString::fromUtf8(" | EQUIPAMENTO: E1 - Máquina E1   ABERTURA: 02/03/2026");
    EXPECT_EQ(paginas.at(0), QStringLiteral("2026-OF1-00001-P   PG 1"));
    EXPECT_EQ(paginas.at(1), QStringLiteral("2026-OF1-00001-P   PG 2"));
    EXPECT_EQ(paginas.at(2), QStringLiteral("2026-OF1-00001-P   PG 3") + continuacao);
    EXPECT_EQ(paginas.back(), QStringLiteral("2026-OF1-00002-P   PG 1"));
}

// F2 in "Ordem de Serviço" lists the orders the print can print (a preventive one once
// released), and the one chosen is typed into the box.
TEST_F(ImpressaoOS, LocalizacaoDaOS)
{
    struct Caso {
        bool corretiva;
        QStringList codigos;
        const char *escolhido;
    };
    const Caso casos[] = {
        {false, {QStringLiteral("2026OF100001P")}, "2026OF100001P"},
        {true, {QStringLiteral("2026OF100003C"), QStringLiteral("2026OF100004C")}, "2026OF100004C"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.corretiva);
        std::unique_ptr<TImpressaoOSBase> janela;
        if (c.corretiva)
            janela = std::make_unique<TImpressaoOSCorretiva>(nullptr);
        else
            janela = std::make_unique<TImpressaoOS>(nullptr);
        janela->show();
        QString titulo;
        QStringList codigos;
        ui::ScopedModalRunner dialogo([&](QWidget *w) {
            auto *grade = qobject_cast<TEdicaoTabelaEmGrid *>(w);
            if (!grade)
                return int(ui::ModalResult::Cancel);
            titulo = grade->windowTitle();
            db::Dataset &d = grade->Frame->qryEdicao;
            for (d.first(); !d.eof(); d.next())
                codigos << d.fieldByName(QString::fromUtf8("Código")).asString();
            codigos.sort();
            return d.locate(QString::fromUtf8("Código"), QString::fromLatin1(c.escolhido)) ? int(ui::ModalResult::Ok) : int(ui::ModalResult::Cancel);
        });
        bool achou = false;
        for (QAction *a : janela->edtOS->actions())
            if (a->objectName() == u"_Pesquisar_" && a->shortcut() == QKeySequence(Qt::Key_F2)) {
                achou = true;
                a->trigger();
            }
        ASSERT_TRUE(achou);
        EXPECT_EQ(titulo, janela->windowTitle() + QStringLiteral(": Localizar"));
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(janela->edtOS->text(), QString::fromLatin1(c.escolhido));
    }
    delete &ObterEdicaoTabelaEmGrid();
}

}
