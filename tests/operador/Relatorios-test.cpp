// Every item of every system's "Relatório" menu that the operator can click opens its options
// window, and its pages go to a PDF file named in the program's own save dialog.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/RelatorioBase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

using namespace operador;

namespace {

const QString kSemRegistros = QStringLiteral("Nenhum registro foi selecionado. Continuar ?");

// A menu entry's caption as the operator reads it: without its "&" and its shortcut.
QString LegendaDoMenu(const QAction *a)
{
    static const QRegularExpression atalho(QStringLiteral("\\s{2,}\\S+$"));
    QString legenda = SemAtalho(a->text()).section(u'\t', 0, 0);
    legenda.remove(atalho);
    return legenda.trimmed();
}

struct ItemDeRelatorio {
    QStringList caminho;
    QString nome;
    bool habilitado;
};

// The entries shown under the menu bar's "Relatório", each with the captions that lead to it.
QList<ItemDeRelatorio> ItensDeRelatorio(QMainWindow &janela)
{
    QList<ItemDeRelatorio> itens;
    std::function<void(QMenu *, QStringList, bool)> juntar = [&](QMenu *menu, QStringList caminho, bool habilitado) {
        for (QAction *a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            QStringList aqui = caminho;
            aqui << LegendaDoMenu(a);
            if (a->menu())
                juntar(a->menu(), aqui, habilitado && a->isEnabled());
            else
                itens.push_back({aqui, a->objectName(), habilitado && a->isEnabled()});
        }
    };
    for (QAction *topo : janela.menuBar()->actions())
        if (topo->isVisible() && topo->menu() && LegendaDoMenu(topo) == QStringLiteral("Relatório"))
            juntar(topo->menu(), {}, topo->isEnabled());
    return itens;
}

int PaginasDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {arquivo});
    if (!p.waitForFinished())
        return -1;
    const auto m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QList<TRelatorioBase *> JanelasDeRelatorio(QWidget &principal)
{
    QList<TRelatorioBase *> abertas;
    for (TRelatorioBase *j : principal.findChildren<TRelatorioBase *>())
        if (j->isVisible())
            abertas << j;
    return abertas;
}

}

class Relatorios : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // The installation's file switches on the customers' options that show the training items.
        const QString instalacao = tmp.caminho(QStringLiteral("tessela.instalacao.ini"));
        QFile f(instalacao);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write("[Personalizacao]\nPersonalizacaoCliente09=S\nPersonalizacaoCliente10=S\n");
        f.close();
        CarregarPersonalizacao(instalacao);
        saida = tmp.caminho(QStringLiteral("pdf"));
        ASSERT_TRUE(QDir().mkpath(saida));
    }
    void TearDown() override
    {
        SuiteDoOperador::TearDown();
        CarregarPersonalizacao();
    }

    // Answers what "Exportar..." or "..." brings up: the save dialog, where the whole path is
    // typed over the proposed name and Enter, and the question of an empty report, answered
    // "Sim" (a new company has no rows yet), after which the dialog is still to come.
    void ResponderExportacao(const QString &arquivo)
    {
        respostas.Quando(
            [this, arquivo](QWidget *w) {
                if (auto *dialogo = qobject_cast<QFileDialog *>(w)) {
                    ++dialogos;
                    auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    ASSERT_TRUE(nome && nome->isVisible()) << "o diálogo não é o do programa";
                    ClicarEm(nome);
                    Tecla(Qt::Key_A, Qt::ControlModifier);
                    Digitar(arquivo);
                    Tecla(Qt::Key_Return);
                    // A name the dialog would not take must not leave the test waiting.
                    if (dialogo->isVisible()) {
                        ADD_FAILURE() << "o diálogo não aceitou " << arquivo.toStdString();
                        dialogo->reject();
                    }
                    return;
                }
                auto *caixa = qobject_cast<QMessageBox *>(w);
                if (caixa && caixa->text() == kSemRegistros) {
                    ++semRegistros;
                    ResponderExportacao(arquivo);
                    Clicar(w, QStringLiteral("Sim"));
                    return;
                }
                ADD_FAILURE() << "veio \"" << w->windowTitle().toStdString() << "\" "
                              << (caixa ? caixa->text().toStdString() : std::string()) << " em vez do diálogo";
                QTest::keyClick(w, Qt::Key_Escape);
            },
            QStringLiteral("diálogo para ") + arquivo);
    }

    void Marcar(QWidget *janela, const QString &legenda)
    {
        Clicar(janela, legenda);
        QAbstractButton *b = Botao(janela, legenda);
        EXPECT_TRUE(b && b->isChecked()) << legenda.toStdString();
    }

    // "Exportação", "Exportar relatório", "PDF", the file's name where the window keeps one,
    // and "Exportar...".
    void ExportarEmPdf(TRelatorioBase *janela, const QString &arquivo)
    {
        Aba(janela, QStringLiteral("Exportação"));
        QAbstractButton *exportar = Botao(janela, QStringLiteral("Exportar relatório"));
        ASSERT_NE(exportar, nullptr);
        if (!exportar->isChecked())
            Marcar(janela, QStringLiteral("Exportar relatório"));
        ASSERT_TRUE(exportar->isChecked());
        Marcar(janela, QStringLiteral("PDF"));
        const bool peloNome = Botao(janela, QStringLiteral("...")) != nullptr;
        if (peloNome) {
            ResponderExportacao(arquivo);
            Clicar(janela, QStringLiteral("..."));
            respostas.Concluir();
        }
        // On a new company the report is empty: its question comes before the dialog, and is
        // all that comes where the window already holds the file's name.
        if (peloNome)
            respostas.Mensagem(kSemRegistros, QStringLiteral("Sim"));
        else
            ResponderExportacao(arquivo);
        Clicar(janela, QStringLiteral("Exportar..."));
        respostas.Concluir();
    }

    QString saida;
    int dialogos = 0;
    int semRegistros = 0;
};

TEST_F(Relatorios, CadaItemHabilitadoAbreSuasOpcoesEExportaEmPdf)
{
    Iniciar();
    Entrar();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr);
    QListWidget *sistemas = principal->BarraDeControleListaSistemas;
    ASSERT_NE(sistemas, nullptr);
    QStringList vistos;
    for (int s = 0; s < sistemas->count(); ++s) {
        QListWidgetItem *sistema = sistemas->item(s);
        if (sistema->isHidden())
            continue;
        Ativar(sistemas);
        sistemas->scrollToItem(sistema);
        QTest::mouseClick(sistemas->viewport(), Qt::LeftButton, Qt::NoModifier, sistemas->visualItemRect(sistema).center());
        respostas.Concluir(0);
        ASSERT_EQ(sistemas->currentItem(), sistema) << sistema->text().toStdString();
        for (const ItemDeRelatorio &item : ItensDeRelatorio(*principal)) {
            if (!item.habilitado || vistos.contains(item.nome))
                continue;
            vistos << item.nome;
            SCOPED_TRACE((sistema->text() + QStringLiteral(": ") + item.caminho.join(QStringLiteral(" > "))).toStdString());
            const auto antes = JanelasDeRelatorio(*principal);
            Menu(*principal, QStringLiteral("Relatório"), item.caminho);
            TRelatorioBase *janela = nullptr;
            Esperar([&] {
                for (TRelatorioBase *j : JanelasDeRelatorio(*principal))
                    if (!antes.contains(j))
                        janela = j;
                return janela != nullptr;
            });
            ASSERT_NE(janela, nullptr) << "nenhuma janela de opções; mostrado: "
                                       << respostas.TextosMostrados().join(u'\n').toStdString();
            QPointer<TRelatorioBase> aberta(janela);
            Ativar(janela);
            const QString pdf = QDir(saida).filePath(item.nome + QStringLiteral(".pdf"));
            dialogos = 0;
            ExportarEmPdf(janela, pdf);
            EXPECT_EQ(dialogos, 1);
            ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
            EXPECT_GE(PaginasDoPdf(pdf), 1);
            // The options window closes after its export, as after printing; the operator
            // closes one that stayed.
            if (aberta && aberta->isVisible())
                Clicar(aberta, QStringLiteral("Fechar"));
            EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
        }
    }
    // Not passed by finding nothing to open.
    ASSERT_FALSE(vistos.isEmpty());
    std::cout << "report items: " << vistos.join(u' ').toStdString() << "\n";
}
