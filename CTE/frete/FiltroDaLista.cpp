/*
 * Keeps a list's filter, order and period for the freight windows that share this code. The filter
 * lives as text in the memo, and Condicao turns it into SQL only when a search needs it. Editing
 * and printing call AbrirVazia first, because both work from the list's fields.
 */
#include "CTE/frete/FiltroDaLista.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/settings/FormStorage.h"
#include "platform/ui/DatasetModel.h"

#include <QDate>
#include <QPlainTextEdit>

namespace frete {

void FiltroDaLista::Editar() const
{
    TAmpulheta ampulheta;
    AbrirVazia();
    QString filtro = Filtro->toPlainText();
    if (EditarFiltro(filtro, *Lista))
        MostrarFiltro(filtro);
}

QString FiltroDaLista::Condicao() const
{
    const QString texto = Filtro->toPlainText();
    // An untouched memo and one holding the SemFiltro text both give an empty condition. Otherwise
    // the text is translated against the fields of Lista, which must already be known here, since
    // this method does not call AbrirVazia.
    return texto.trimmed().isEmpty() || texto.startsWith(SemFiltro) ? QString() : MontarFiltroSQL(texto, *Lista);
}

void FiltroDaLista::MostrarFiltro(const QString &texto) const
{
    Filtro->setPlainText(texto.trimmed().isEmpty() ? SemFiltro : texto);
}

void FiltroDaLista::Listar(const QString &titulo) const
{
    AbrirVazia();
    ImprimirLista(titulo, *Lista);
}

QPlainTextEdit *CriarMemoDoFiltro(QWidget *dono, const QString &semFiltro)
{
    auto *memo = new QPlainTextEdit(dono);
    memo->setObjectName(QStringLiteral("memFiltro"));
    memo->setReadOnly(true);
    memo->setPlainText(semFiltro);
    memo->setMaximumHeight(50);
    return memo;
}

QStringList ColunasDaLista(const db::Dataset &lista)
{
    QStringList colunas;
    for (int i = 0; i < lista.fieldCount(); ++i)
        colunas << lista.field(i).fieldName();
    return colunas;
}

// Ignores case and outer blanks but returns the list's own spelling: " valor " gives "Valor" when
// the list has that column.
QString ColunaDaLista(const QString &coluna, const QStringList &colunas)
{
    QString campo;
    for (const QString &c : colunas)
        if (c.compare(coluna.trimmed(), Qt::CaseInsensitive) == 0)
            campo = c;
    return campo;
}

// The closures hold `ordem` by reference and the edits by pointer, so these must outlive
// `memoria`. The filter is copied, and its copy points to the same memo.
void GuardarFiltroOrdemEPeriodo(settings::FormStorage &memoria, const FiltroDaLista &filtro, QString &ordem, TCampoDeData *de,
                                TCampoDeData *ate)
{
    QPlainTextEdit *memo = filtro.Filtro;
    memoria.addText(QStringLiteral("memFiltro.Text"), [memo] { return memo->toPlainText(); },
                    [filtro](const QString &t) { filtro.MostrarFiltro(t); });
    memoria.addText(QStringLiteral("Info.Ordem"), [&ordem] { return ordem; }, [&ordem](const QString &t) { ordem = t; });
    for (TCampoDeData *d : {de, ate})
        memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            // A kept text that is no ISO date leaves the edit's present date.
            if (const QDate data = QDate::fromString(v, Qt::ISODate); data.isValid())
                d->setDate(data);
        });
}

void PintarTitulosDaOrdem(ui::DatasetModel &modelo, const QString &coluna)
{
    modelo.setHighlightedTitle(coluna, ui::infoTitleColour());
    modelo.setOtherTitlesColor(ui::creamTitleColour());
}

}
