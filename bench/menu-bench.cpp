#include "bench/Piso.h"
#include "Repositorio/core/Personalizacao.h"
#include "mainwindow/servicos/Menu.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace {

// What a built bar holds, so that the floor makes the same tree of plain menus and actions.
struct TNo {
    QString texto;
    bool separador = false;
    bool menu = false;
    std::vector<TNo> filhos;
};

std::vector<TNo> formaDe(const QList<QAction *> &acoes)
{
    std::vector<TNo> nos;
    for (QAction *a : acoes) {
        TNo no;
        no.texto = a->text();
        no.separador = a->isSeparator();
        if (QMenu *m = a->menu()) {
            no.menu = true;
            no.filhos = formaDe(m->actions());
        }
        nos.push_back(std::move(no));
    }
    return nos;
}

void construir(QMenu *menu, const std::vector<TNo> &nos)
{
    for (const TNo &no : nos) {
        if (no.separador)
            menu->addSeparator();
        else if (no.menu)
            construir(menu->addMenu(no.texto), no.filhos);
        else
            menu->addAction(no.texto);
    }
}

void limpar(QMenuBar *barra)
{
    for (QAction *a : barra->actions())
        if (QMenu *m = a->menu(); m && m->parent() == barra)
            delete m;
    barra->clear();
}

int contarAcoes(const QList<QAction *> &acoes)
{
    int n = 0;
    for (QAction *a : acoes)
        n += 1 + (a->menu() ? contarAcoes(a->menu()->actions()) : 0);
    return n;
}

// One shown main window per benchmark, as the program has when a system is selected.
struct TJanelaDoMenu {
    QMainWindow janela;
    TJanelaDoMenu()
    {
        DesligarTodasAsPersonalizacoes();
        janela.resize(1024, 768);
        janela.show();
        QApplication::processEvents();
    }
};

void montarMenus(benchmark::State &estado, const QString &sistema)
{
    TJanelaDoMenu j;
    QMenuBar *barra = j.janela.menuBar();
    for (auto _ : estado) {
        MontarMenus(barra, sistema);
        // the old menus, left to the event loop, are freed as the program's loop frees them
        // after the click: processEvents alone never does at this level, and every bar
        // built would stay in memory
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    estado.counters["acoes"] = contarAcoes(barra->actions());
}

// The same tree without the table: captions only, no Tags, tips, shortcuts or rules.
void piso(benchmark::State &estado, const QString &sistema)
{
    std::vector<TNo> forma;
    {
        QMenuBar modelo;
        MontarMenus(&modelo, sistema);
        forma = formaDe(modelo.actions());
    }
    TJanelaDoMenu j;
    QMenuBar *barra = j.janela.menuBar();
    for (auto _ : estado) {
        limpar(barra);
        for (const TNo &no : forma)
            construir(barra->addMenu(no.texto), no.filhos);
        QApplication::processEvents();
    }
    estado.counters["acoes"] = contarAcoes(barra->actions());
}

} // namespace

void RegistrarBenchmarksDoMenu()
{
    // every system's bar: the goal is each within 10 ms
    for (const TSistema &s : SistemasDoMenu()) {
        const QString codigo = QLatin1String(s.Codigo);
        RegistrarComPiso(std::string("MontarMenus/") + s.Codigo,
                         [codigo](benchmark::State &e) { montarMenus(e, codigo); },
                         [codigo](benchmark::State &e) { piso(e, codigo); });
    }
}
