/*
 * Connects the editor to two tools: the classification of a document over its category and
 * cost-centre lines, and the composer of its history text. Two routines run once to bind them, one
 * adding buttons to the classification tab and the other hooking the focus entry of the history
 * box. The actions they bind take the editor and look up its data sets and fields at each call, so
 * no state is kept here but a flag against re-entry. For the history, the counterpart's record
 * gives a pattern number, which is narrowed by the document's side and by the models that exist
 * before the composer runs.
 */
#include "Sf/editor/FerramentasDoEditor.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/consultas/EdicaoHistorico.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "platform/db/Field.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include <memory>

namespace sf {

namespace {

struct LinhasDaClassificacao {
    db::Dataset *Categorias = nullptr;
    db::Dataset *Centros = nullptr;
    // Pointers are tested before isActive(), so a data set that was not found is never
    // dereferenced.
    explicit operator bool() const { return Categorias && Centros && Categorias->isActive() && Centros->isActive(); }
};

LinhasDaClassificacao Linhas(const TEdicaoDocFinanceiro &editor)
{
    return {editor.Conjunto(QStringLiteral("qryDocpagev")), editor.Conjunto(QStringLiteral("qryDocpagcc"))};
}

} // namespace

double ValorParaClassificar(const TEdicaoDocFinanceiro &editor)
{
    // With TOTITENS at 150 and VALORLCTO at 180, a stock document gives 150 and another gives 180;
    // an absent field gives 0.
    const db::Field *f =
        editor.TabelaEdicao.findField(editor.Estado.DocumentoDeEstoque ? QStringLiteral("TOTITENS") : QStringLiteral("VALORLCTO"));
    return f ? f->asFloat() : 0;
}

void NovaClassificacaoNoEditor(TEdicaoDocFinanceiro &editor)
{
    const LinhasDaClassificacao l = Linhas(editor);
    if (!editor.TemClassificacao() || !l)
        return;
    editor.Classificacao()->NovaClassificacao(*l.Categorias, *l.Centros, ValorParaClassificar(editor));
    editor.Classificacao()->Executar();
}

void AlterarClassificacaoNoEditor(TEdicaoDocFinanceiro &editor)
{
    const LinhasDaClassificacao l = Linhas(editor);
    // The order matters: isEmpty() is reached only once both data sets are known to exist and be
    // open.
    if (!editor.TemClassificacao() || !l || l.Categorias->isEmpty())
        return;
    editor.Classificacao()->AlterarClassificacao(*l.Categorias, *l.Centros, ValorParaClassificar(editor));
    editor.Classificacao()->Executar();
}

void ExcluirClassificacaoNoEditor(TEdicaoDocFinanceiro &editor)
{
    const LinhasDaClassificacao l = Linhas(editor);
    // Only the categories must have a line; a category without cost centres can still be deleted.
    if (!editor.TemClassificacao() || !l || l.Categorias->isEmpty())
        return;
    editor.Classificacao()->Excluir(*l.Categorias, *l.Centros);
}

// Each call adds another row of buttons, so it is meant for one call per tab.
void LigarBotoesDaClassificacao(TEdicaoDocFinanceiro &editor)
{
    QWidget *guia = editor.tbsClassificacao;
    auto *layout = guia ? qobject_cast<QBoxLayout *>(guia->layout()) : nullptr;
    if (!editor.TemClassificacao() || !layout)
        return;
    auto *botoes = new QHBoxLayout;
    TEdicaoDocFinanceiro *e = &editor;
    const auto botao = [&](const char *nome, const QString &legenda, void (*acao)(TEdicaoDocFinanceiro &)) {
        auto *b = new QPushButton(legenda, guia);
        b->setObjectName(QString::fromLatin1(nome));
        // The slot runs after this function has returned, so it captures the editor pointer and
        // the action by copy. With the editor as context, the connection ends when the editor is
        // destroyed.
        QObject::connect(b, &QPushButton::clicked, e,
                         Protegido(e, QStringLiteral("TEdicaoDocFinanceiro::%1Click").arg(QString::fromLatin1(nome)), [e, acao] { acao(*e); }));
        botoes->addWidget(b);
    };
    botao("btnNovaClassificacao", QStringLiteral("&Nova..."), &NovaClassificacaoNoEditor);
    botao("btnAlterarClassificacao", QStringLiteral("&Alterar..."), &AlterarClassificacaoNoEditor);
    botao("btnExcluirClassificacao", QStringLiteral("E&xcluir"), &ExcluirClassificacaoNoEditor);
    botoes->addStretch();
    // between the category grid and the cost-centre grid
    layout->insertLayout(1, botoes);
}

int PadraoDeHistoricoDaContraparte(const TEdicaoDocFinanceiro &editor)
{
    const bool receber = editor.Receber();
    const db::Field *contraparte = editor.TabelaEdicao.findField(receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
    if (!ModuloDados || !contraparte || contraparte->isNull())
        return 0;
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(receber ? QStringLiteral("select HistoricoMontado from CLIENTE where CLIENTE = :C")
                     : QStringLiteral("select HistoricoMontado from FORNEC where FORNECEDOR = :C"));
    d.paramByName(QStringLiteral("C")).setValue(contraparte->value());
    d.open();
    // Blank or non-numeric text converts to 0, the same as no pattern; " 2 " gives 2.
    return d.isEmpty() ? 0 : d.field(0).asString().trimmed().toInt();
}

int ComposicaoDoHistorico(const TEdicaoDocFinanceiro &editor)
{
    const int padrao = PadraoDeHistoricoDaContraparte(editor);
    // a customer's documents know only the service providers' pattern
    if (editor.Receber() && padrao != 1)
        return 0;
    // Pattern 2 gives 0 on a receivable, but stays 2 on a payable if a model exists for it.
    return ModeloDoHistorico(padrao) ? padrao : 0;
}

bool ComporHistoricoNoEditor(TEdicaoDocFinanceiro &editor)
{
    const int padrao = ComposicaoDoHistorico(editor);
    if (!ModeloDoHistorico(padrao))
        return false;
    db::Field &campo = editor.TabelaEdicao.fieldByName(QStringLiteral("HISTORICO"));
    // A working copy, so a cancel leaves both the field and the data set's state as they were.
    QString historico = campo.asString();
    if (!ComporHistorico(&editor, padrao, historico))
        return false;
    // A record already being edited or inserted keeps its state; only a browsed one must enter
    // edit before the write.
    if (editor.TabelaEdicao.state() == db::DatasetState::Browse)
        editor.TabelaEdicao.edit();
    campo.setValue(historico);
    return true;
}

void LigarComposicaoDoHistorico(TEdicaoDocFinanceiro &editor)
{
    TDBEdicao *historico = editor.edtHistorico;
    if (!historico)
        return;
    TEdicaoDocFinanceiro *e = &editor;
    // Shared because the flag must outlive this function and be the same one for every copy of the
    // handler.
    auto compondo = std::make_shared<bool>(false);
    historico->OnEnter.chain([e, historico, compondo](QObject *) {
        if (*compondo || !e->TabelaEdicao.isActive() || ComposicaoDoHistorico(*e) == 0)
            return;
        *compondo = true;
        // The result is ignored, so the focus moves on after a cancel too.
        ExecutarProtegido(e, QStringLiteral("TEdicaoDocFinanceiro::edtHistoricoEnter"), [e] { ComporHistoricoNoEditor(*e); });
        // the box is left, so the composer does not open again as the focus comes back
        if (QWidget *proximo = historico->nextInFocusChain())
            proximo->setFocus(Qt::TabFocusReason);
        *compondo = false;
    });
}

} // namespace sf
