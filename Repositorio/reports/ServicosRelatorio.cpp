/*
 * Supplies the operator question box and plugs the report functions into the rest of the program.
 * RegistrarRelatorios installs callbacks, so the forms reach list printing through hooks.
 * Perguntar splits its flags into a button set and a default button and returns the chosen result
 * as a number.
 */
#include "Repositorio/reports/ServicosRelatorio.h"

#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/reports/FuncoesRelatorio.h"
#include "Repositorio/reports/FuncoesXBase.h"
#include "Repositorio/reports/Impressora.h"
#include "Repositorio/reports/JanelaDeRelatorio.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/RelatorioFrp3.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/ui/Presenter.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

using ui::ModalResult;

QList<ui::ButtonSpec> botoesDe(int flags)
{
    QList<ModalResult> r;
    // The low four bits choose the buttons and the higher ones the default: 0x104 is Yes and No
    // with the second as default. An unknown set gives OK alone.
    switch (flags & 0xF) {
    case pbOKCancelar: r = {ModalResult::Ok, ModalResult::Cancel}; break;
    case pbAbortarRepetirIgnorar: r = {ModalResult::Abort, ModalResult::Retry, ModalResult::Ignore}; break;
    case pbSimNaoCancelar: r = {ModalResult::Yes, ModalResult::No, ModalResult::Cancel}; break;
    case pbSimNao: r = {ModalResult::Yes, ModalResult::No}; break;
    case pbRepetirCancelar: r = {ModalResult::Retry, ModalResult::Cancel}; break;
    default: r = {ModalResult::Ok}; break;
    }
    QList<ui::ButtonSpec> botoes;
    for (ModalResult m : r)
        botoes.append(ui::ButtonSpec{m, {}});
    return botoes;
}

}

int Perguntar(const QString &texto, int flags)
{
    QCoreApplication::processEvents();
    const QList<ui::ButtonSpec> botoes = botoesDe(flags);
    int padrao = 0;
    // The third button wins when both default flags are set.
    if (flags & pbTerceiroBotaoPadrao)
        padrao = 2;
    else if (flags & pbSegundoBotaoPadrao)
        padrao = 1;
    // A default beyond the set falls back to the first button: 0x201 asks for the third of OK and
    // Cancel, so OK is taken.
    if (padrao >= botoes.size())
        padrao = 0;
    const ModalResult r = ui::question(QGuiApplication::applicationDisplayName(), texto, botoes,
                                       botoes[padrao].result);
    return int(r);
}

void RegistrarRelatorios()
{
    RegistrarFuncoesDeRelatorio();
    RegistrarFuncoesXBase();
    GanchosEvolucao().imprimirLista = [](const QString &titulo, const QTreeWidget &lista) { ImprimirLista(titulo, lista); };
    GanchosEvolucao().imprimirListaFrp4 = [](const QString &titulo, const QTreeWidget &lista) {
        ImprimirListaFrp4(titulo, lista);
    };
    DefinirImprimirListagem([](const QString &titulo, db::Dataset &lista) { ImprimirLista(titulo, lista); });
    TImpressora::DefinirJanelaDePaginas(MostrarJanelaDeRelatorio);
    RegistrarCriadorDeForm(QStringLiteral("ListaBaseFrp4"), [](QObject *dono, QStringList &lista, const QVariantList &, int) {
        // The cast yields null for an owner that is no widget.
        return static_cast<QWidget *>(CriarListaBaseFrp4(qobject_cast<QWidget *>(dono), lista));
    });
}
