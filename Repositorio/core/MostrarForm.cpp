#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ownership.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <cstring>

namespace {
TJanelaDoSistema *janelaDoSistema(QObject *objeto) { return dynamic_cast<TJanelaDoSistema *>(objeto); }

bool classeExata(const QWidget *form, const char *nome)
{
    return std::strcmp(form->metaObject()->className(), nome) == 0;
}

void MostrarModal(QWidget *form)
{
    QPointer<QWidget> guarda(form);
    struct Liberar {
        QPointer<QWidget> &form;
        ~Liberar() { delete form.data(); }
    } liberar{guarda};

    if (classeExata(form, "TVisualizacaoDeRelatorio")) {
        form->setWindowFlag(Qt::WindowMinimizeButtonHint, true);
        ui::centerOnScreen(form);
    } else if (classeExata(form, "TConsultaTabela")) {
        form->setWindowFlag(Qt::WindowMinimizeButtonHint, true);
        if (TJanelaDoSistema *janela = janelaDoSistema(form))
            janela->RestaurarMemorias();
    } else {
        ui::centerOnScreen(form);
    }
    if (TJanelaDoSistema *janela = janelaDoSistema(form))
        janela->DefinirLiberarAoFechar(true);
    ui::runModal(form);
}
}

void MostrarForm(QWidget *form)
{
    if (ui::mainWindow() && ui::formStyle(ui::mainWindow()) == ui::FormStyle::Normal) {
        form->show();
        return;
    }
    QWidget *ativa = ui::activeForm();
    if (ativa && ativa != form) {
        const ui::FormStyle estilo = ui::formStyle(ativa);
        if (estilo != ui::FormStyle::MdiChild && estilo != ui::FormStyle::MdiForm) {
            MostrarModal(form);
            return;
        }
    }
    TJanelaDoSistema *janela = janelaDoSistema(form);
    if (!janela)
        form->setAttribute(Qt::WA_DeleteOnClose);
    ui::showAsMdiChild(form);
    if (janela)
        janela->RestaurarMemorias();
}

void ConsultarFechamentoDoForm(QWidget *form, TJanelaDoSistema &janela)
{
    bool podeFechar = true;
    janela.ConsultarFechamento(podeFechar);
    if (!podeFechar) {
        ui::bringToFront(form);
        throw EAbort();
    }
}

void ConsultarFechamentoDosForms(QObject *dono)
{
    for (int i = 0;; ++i) {
        const QList<QObject *> componentes = ui::ownedComponents(dono);
        if (i >= componentes.size())
            return;
        auto *form = qobject_cast<QWidget *>(componentes[i]);
        TJanelaDoSistema *janela = janelaDoSistema(componentes[i]);
        if (!form || !janela)
            continue;
        ConsultarFechamentoDoForm(form, *janela);
    }
}

bool FormsAceitamOFechamento(QObject *dono, QCloseEvent *evento)
{
    try {
        ConsultarFechamentoDosForms(dono);
    } catch (const EAbort &) {
        evento->ignore();
        return false;
    }
    return true;
}
