/*
 * Connects the packagings window to the document editor. LigarEmbalagens hooks the load to the
 * opening of the items and adds the menu action, which leads to InformarEmbalagens for the current
 * item. Saving and deleting are forwarded to the same window, whose entries and counter are shared
 * by all these steps. Two type checks decide how far a document takes part.
 */
#include "Sf/itens/EmbalagensDoDocumento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/itens/EdicaoDocFinEmbalagem.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QPointer>

namespace sf {

namespace {

int InteiroDoItem(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asInteger() : 0;
}

double NumeroDoItem(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

} // namespace

// Types 15 and 28 pass this test but not the next one: their packagings can be typed and reduce
// the net weight, yet are neither loaded nor stored.
bool TipoComEmbalagens(const TEdicaoDocFinanceiro &e)
{
    const int t = e.TipoDocumento();
    return e.Receber() && e.Estado.UsarEmbalagem() && (t == 14 || t == 15 || t == 28 || t == 30 || t == 43);
}

bool TipoQueGravaEmbalagens(const TEdicaoDocFinanceiro &e)
{
    const int t = e.TipoDocumento();
    return TipoComEmbalagens(e) && (t == 14 || t == 30 || t == 43);
}

TEdicaoDocFinEmbalagem &JanelaDeEmbalagens(TEdicaoDocFinanceiro &e)
{
    // Created on first use with the editor as parent, so Qt deletes it along with the editor.
    if (!e.Embalagens)
        e.Embalagens = new TEdicaoDocFinEmbalagem(&e);
    return *e.Embalagens;
}

void LigarEmbalagens(TEdicaoDocFinanceiro &e)
{
    if (!TipoComEmbalagens(e))
        return;
    db::Dataset *itens = e.Conjunto(QStringLiteral("qryDocrecit"));
    if (!itens)
        return;
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    // The handlers capture this flag and the guarded pointer by value and test both before
    // touching the editor, so a late call does nothing.
    std::shared_ptr<const bool> vivo = e.Vivo();
    if (TipoQueGravaEmbalagens(e))
        itens->afterOpen.chain([editor, vivo](db::Dataset &d) {
            // Contador is passed by reference, so numbers given during the load raise the counter
            // that InformarEmbalagens continues from.
            if (*vivo && editor)
                JanelaDeEmbalagens(*editor).CarregarEmbalagens(d, JanelaDeEmbalagens(*editor).Contador);
        });
    if (TGradeEdicao *grade = e.GradeDeItens()) {
        auto *informar = new QAction(QStringLiteral("Informar embalagens"), grade);
        informar->setObjectName(QStringLiteral("ppiEmbalagens"));
        grade->addAction(informar);
        grade->setContextMenuPolicy(Qt::ActionsContextMenu);
        QObject::connect(informar, &QAction::triggered, &e, [editor, vivo] {
            if (*vivo && editor)
                ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::ppiEmbalagensClick"), [editor] {
                    // Runs before the window opens, whatever the user then decides; the matching
                    // call afterwards is made only on OK.
                    editor->ExecutarAntesDeAlterarItem(nullptr);
                    if (InformarEmbalagens(*editor))
                        editor->ExecutarDepoisDeAlterarItem(nullptr);
                });
        });
    }
}

bool InformarEmbalagens(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    if (!TipoComEmbalagens(e) || !itens || !itens->isActive())
        return false;
    TEdicaoDocFinEmbalagem *janela = nullptr;
    int item = 0;
    {
        // The inner block ends the hourglass before the modal window starts.
        TAmpulheta ampulheta;
        janela = &JanelaDeEmbalagens(e);
        item = InteiroDoItem(*itens, "ID_TEMP");
        if (item < 1) {
            // The number is recorded in both the counter and the item row. It stays there if the
            // user cancels, and the next call reuses it.
            item = ProximoIdTemporario(*itens, janela->Contador);
            janela->Contador = item;
            if (!itens->isEditing())
                itens->edit();
            itens->fieldByName(QStringLiteral("ID_TEMP")).setValue(item);
        }
        janela->PrepararItem(item);
    }
    if (ui::runModal(janela) != QDialog::Accepted)
        return false;
    // Tested again because a row that already had its number was not put in edit above. The new
    // weight is left unposted here.
    if (!itens->isEditing())
        itens->edit();
    itens->fieldByName(QStringLiteral("PesoLiquido")).setValue(janela->CalcularPesoLiquido(item, NumeroDoItem(*itens, "PesoBruto")));
    return true;
}

void GravarEmbalagens(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.Conjunto(QStringLiteral("qryDocrecit"));
    // Without a window nothing was loaded or typed, so there is nothing to write.
    if (TipoQueGravaEmbalagens(e) && e.Embalagens && itens && itens->isActive())
        e.Embalagens->GravarEmbalagens(*itens);
}

void ExcluirEmbalagensDosItens(TEdicaoDocFinanceiro &e)
{
    if (TipoQueGravaEmbalagens(e) && e.Embalagens)
        e.Embalagens->ExcluirEmbalagens();
}

} // namespace sf
