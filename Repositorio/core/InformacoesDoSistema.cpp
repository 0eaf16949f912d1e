/*
 * Gathers what support needs to know about the running program: its version and revision, the
 * state of the database, the server, and the open windows. ObterSisInfo appends its lines in order
 * and stops early without a connection; its result turns false when the database revision check
 * fails. FormsDaTela collects the windows, and ListarFormsAbertos turns them into text, marking
 * the active one.
 */
#include "Repositorio/core/InformacoesDoSistema.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/MdiHost.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>

// The build stamps the sources' revision; a build from a plain copy has none.
#if __has_include("RevisaoDasFontes.h")
#include "RevisaoDasFontes.h"
#endif
#ifndef TESSELA_REVISAO_FONTES
// Used only if the included header did not define the macro. QStringLiteral needs a string literal
// at compile time, so one must exist in either case.
#define TESSELA_REVISAO_FONTES "0000000000000000000000000000000000000000"
#endif
#ifndef TESSELA_DATA_REVISAO_FONTES
#define TESSELA_DATA_REVISAO_FONTES "0000-00-00 00:00:00 +0000"
#endif

QString ObterIdDaRevisaoDasFontes()
{
    return QStringLiteral(TESSELA_REVISAO_FONTES);
}

QString ObterDataDaRevisaoDasFontes()
{
    return QStringLiteral(TESSELA_DATA_REVISAO_FONTES);
}

namespace {
QString DataHoraLocal(const QDateTime &momento, const QString &formatoHora)
{
    return QLocale::system().toString(momento.date(), QLocale::ShortFormat) + u' ' + momento.time().toString(formatoHora);
}

// Appends one line whatever happens and only ever lowers `resultado`, so an earlier false is kept.
// With a program revision of 120, a database at "118" is marked DESATUALIZADO, while "120" or
// "121" passes.
void AcrescentarLinhaDoBanco(QStringList &Info, bool &resultado)
{
    const QString desatualizado = QStringLiteral("BANCO DE DADOS DESATUALIZADO");
    try {
        // Reopened first so that the revision is read from the database now, not from rows loaded
        // earlier.
        ModuloDados->ReabrirParametrosEmpresa();
        const db::Field *campo = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("RevisaoDoBD"));
        if (!campo) {
            Info.append(desatualizado);
            resultado = false;
            return;
        }
        QString linha = QStringLiteral("Revisão do banco de dados: ");
        const QString texto = campo->asString();
        if (texto.trimmed().isEmpty()) {
            linha += QStringLiteral("INCONSISTENTE");
            resultado = false;
        } else {
            linha += texto;
            bool numero = false;
            const int revisao = texto.trimmed().toInt(&numero);
            // Text that is not a whole number counts as outdated, just as a lower revision does.
            if (!numero || revisao < ObterRevisaoDoDicionario()) {
                linha += QStringLiteral(" DESATUALIZADO");
                resultado = false;
            }
        }
        Info.append(linha);
    } catch (const std::exception &e) {
        // A failed read becomes a line of the report, so the remaining lines are still gathered.
        Info.append(desatualizado + QStringLiteral(" (") + MensagemDaExcecao(e) + u')');
        resultado = false;
    }
}
}

bool ObterSisInfo(QStringList &Info)
{
    const QString executavel = QCoreApplication::applicationFilePath();
    if (executavel.isEmpty()) {
        Info.append(QStringLiteral("Erro em 'GetModuleFileName( HInstance, NomeDoExecutavel, MAXPATH ) > 0' em "
                                   "FSisInfo:void ObterSisInfo( TStrings *Info )"));
        return false;
    }
    bool resultado = true;
    Info.append(ObterNomeProduto() + QStringLiteral(" Versão: ") + ObterVersaoDoTitulo());
    Info.append(QStringLiteral("N° da revisão: ") + QString::number(ObterRevisaoDoDicionario()));
    // Shortens the revision to its first six digits and the date to its first ten characters, the
    // yyyy-mm-dd part.
    Info.append(QStringLiteral("ID da revisão: ") + ObterIdDaRevisaoDasFontes().left(6) + QStringLiteral(" de ") +
                ObterDataDaRevisaoDasFontes().left(10));

    // Everything below needs the data module and an open connection. Lacking them is not a
    // failure, so the result stays true.
    if (!ModuloDados || !ModuloDados->Empresa.isConnected()) {
        Info.append(ObterNomeInterno() + QStringLiteral(" - Sem conexão com servidor SQL"));
        return resultado;
    }
    AcrescentarLinhaDoBanco(Info, resultado);
    // Only the catalogue and the server are taken from the string: never its password.
    const db::ConnectionString conexao(ModuloDados->Empresa.connectionString());
    Info.append(ObterNomeInterno() + QStringLiteral(" conectado a ") + conexao.initialCatalog() + QStringLiteral(" em ") +
                conexao.dataSource());
    QString versao;
    try {
        versao = ModuloDados->ObterVersaoServidor();
    } catch (const std::exception &e) {
        // The rest of the text still helps support.
        versao = QStringLiteral("(") + MensagemDaExcecao(e) + u')';
    }
    Info.append(QStringLiteral("Servidor SQL v. ") + versao);
    Info.append(QStringLiteral("Em uso por ") + ModuloDados->ObterNomeOperador());
    Info.append(QStringLiteral("Hora da informação: ") + DataHoraLocal(ModuloDados->ObterDataHoraServidor(), QStringLiteral("hh:mm")));
    Info.append(QStringLiteral("Executável: '") + executavel + QStringLiteral("' de ") +
                DataHoraLocal(QFileInfo(executavel).lastModified(), QStringLiteral("hh:mm:ss")));
    Info.append(QStringLiteral("Dicionário de dados no.: ") + QString::number(ObterRevisaoDoDicionario()));
    return resultado;
}

// Child windows are listed by the widget inside the MDI frame, since that is the form carrying the
// name; a frame without a widget is skipped.
QList<QWidget *> FormsDaTela()
{
    QList<QWidget *> forms;
    QMainWindow *principal = ui::mainWindow();
    if (principal)
        forms.append(principal);
    if (QMdiArea *area = ui::mdiArea())
        for (QMdiSubWindow *quadro : area->subWindowList(QMdiArea::CreationOrder))
            if (quadro->widget())
                forms.append(quadro->widget());
    QList<QWidget *> outras;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // The main window is already in the list, MDI frames were handled above, and a window
        // without a name could not be identified in a listing.
        if (w == principal || qobject_cast<QMdiSubWindow *>(w) || w->objectName().isEmpty())
            continue;
        const Qt::WindowType tipo = w->windowType();
        // Leaves out popups, tooltips, tool windows and splash screens, which are top-level
        // widgets for Qt too.
        if (tipo != Qt::Window && tipo != Qt::Dialog)
            continue;
        outras.append(w);
    }
    // The application keeps its top-level windows unordered; by name the listing is stable.
    std::stable_sort(outras.begin(), outras.end(),
                     [](const QWidget *a, const QWidget *b) { return a->objectName() < b->objectName(); });
    return forms + outras;
}

// Walks the windows in the order of FormsDaTela. The returned pointer is null when the active form
// is not among them, and the caller does not own it.
QWidget *ListarFormsAbertos(QStringList &lista, const std::optional<QString> &ocultas)
{
    QWidget *ativa = ui::activeForm();
    QWidget *lembrada = nullptr;
    for (QWidget *form : FormsDaTela()) {
        const QString linha = form->objectName() + QStringLiteral(" '") + form->windowTitle() + u'\'';
        // Tested before the hidden names, so the active window is listed even when its name is in
        // `ocultas`.
        if (form == ativa) {
            lista.append(linha + QStringLiteral(" (janela ativa)"));
            lembrada = form;
            continue;
        }
        // The suffix is removed so that numbered copies of a form are hidden along with it: a
        // listed name "Tela" hides "Tela2" as well.
        const QString nome = RemoverSufixoNumerico(form->objectName());
        // The empty test comes first because every text contains the empty one. Without `ocultas`
        // all named windows are listed.
        if (!nome.isEmpty() && (!ocultas || !ocultas->contains(nome)))
            lista.append(linha);
    }
    if (QWidget *controle = QApplication::focusWidget())
        lista.append(controle->objectName() + QStringLiteral(" (controle com o foco)"));
    return lembrada;
}
