/*
 * Keeps inspector lines and dataset fields in step in both directions. Dataset notifications reach
 * MostrarValores, which copies field texts into the lines; typing reaches LinhaAlterada, which
 * writes the text to the field. Both find the field by the line's name through CampoDaLinha, and
 * mostrando_ keeps the first direction from setting off the second.
 */
#include "Repositorio/forms/edicao/InspetorDeDados.h"

#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

TInspetorDeDados::TInspetorDeDados(QWidget *pai) : ui::InspectorGrid(pai)
{
    ouvinte_.dataChange = [this](db::Field *) { MostrarValores(); };
    ouvinte_.stateChange = [this] { MostrarValores(); };
    connect(this, &ui::InspectorGrid::textChanged, this, &TInspetorDeDados::LinhaAlterada);
}

void TInspetorDeDados::DefinirDataSource(db::DataSource *fonte)
{
    ouvinte_.attach(fonte);
    MostrarValores();
}

ui::InspectorLine &TInspetorDeDados::AdicionarLinha(const QString &titulo, const QString &campo)
{
    ui::InspectorLine &linha = addLine();
    linha.setCaption(titulo);
    linha.setName(campo);
    MostrarValores();
    return linha;
}

db::Field *TInspetorDeDados::CampoDaLinha(int linha) const
{
    db::Dataset *ds = DataSource() ? DataSource()->dataset() : nullptr;
    if (!ds || !ds->isActive() || linha < 0 || linha >= count())
        return nullptr;
    return ds->findField(this->line(linha).name());
}

void TInspetorDeDados::MostrarValores()
{
    // While this is true LinhaAlterada returns at once, so a text set here is not written back as
    // if it had been typed.
    TValorTemporario<bool> guarda(mostrando_, true);
    for (int i = 0; i < count(); ++i) {
        db::Field *campo = CampoDaLinha(i);
        ui::InspectorLine &l = line(i);
        if (!campo)
            continue;
        // A dataset without rows shows blanks, except while a new record is being filled in.
        const bool vazio = campo->dataset().isEmpty() && !campo->dataset().isEditing();
        const QString texto = vazio ? QString() : campo->text();
        if (l.text() != texto)
            l.setText(texto);
        l.setReadOnly(campo->readOnly());
    }
}

void TInspetorDeDados::LinhaAlterada(int linha)
{
    if (mostrando_)
        return;
    db::Field *campo = CampoDaLinha(linha);
    if (!campo)
        return;
    // taken before the edit state shows the row again
    const QString texto = line(linha).text();
    try {
        // Unchanged text must not put the dataset into edit state.
        if (campo->text() == texto)
            return;
        db::Dataset &ds = campo->dataset();
        if (!ds.isEditing())
            ds.edit();
        campo->setText(texto);
    } catch (const std::exception &e) {
        MostrarValores();   // the refused text leaves the line
        MostrarExcecaoNucleo(this, e, QStringLiteral("TInspetorDeDados.LinhaAlterada"));
    }
}
