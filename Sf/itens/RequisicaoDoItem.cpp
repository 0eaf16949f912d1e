/*
 * Keeps one pair of pickers for the whole program and turns them into actions on an item grid.
 * `DefinirEscolhasDeRequisicao` has to run before `LigarRequisicaoDoItem`: the binding adds
 * nothing while either picker is empty, and its actions hold copies, so pickers set later do not
 * reach a grid already bound.
 */
#include "Sf/itens/RequisicaoDoItem.h"

#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include <QAction>
#include <QPointer>

namespace sf {

namespace {

struct EscolhasDeRequisicao {
    EscolhaDeRequisicao selecionarItem, buscarRequisicao;
};

EscolhasDeRequisicao &Escolhas()
{
    static EscolhasDeRequisicao escolhas;
    return escolhas;
}

}

void DefinirEscolhasDeRequisicao(EscolhaDeRequisicao selecionarItem, EscolhaDeRequisicao buscarRequisicao)
{
    Escolhas() = {std::move(selecionarItem), std::move(buscarRequisicao)};
}

bool TipoComRequisicao(const TEdicaoDocFinanceiro &e)
{
    return e.Receber() && (e.TipoDocumento() == 10 || e.TipoDocumento() == 13);
}

void LigarRequisicaoDoItem(TEdicaoDocFinanceiro &e)
{
    TGradeEdicao *grade = e.GradeDeItens();
    if (!TipoComRequisicao(e) || !grade || !Escolhas().selecionarItem || !Escolhas().buscarRequisicao)
        return;
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    std::shared_ptr<const bool> vivo = e.Vivo();
    const auto entrada = [&](const QString &texto, const char *nome, const char *metodo, EscolhaDeRequisicao escolha) {
        auto *acao = new QAction(texto, grade);
        acao->setObjectName(QString::fromLatin1(nome));
        grade->addAction(acao);
        // Everything is captured by value, since the click comes long after this function returns;
        // `metodo` may stay a bare pointer because string literals are passed.
        QObject::connect(acao, &QAction::triggered, &e, [editor, vivo, escolha, metodo] {
            if (*vivo && editor)
                ExecutarProtegido(editor, QString::fromLatin1(metodo), [editor, escolha] { escolha(*editor); });
        });
    };
    entrada(QString::fromUtf8("Selecionar item de requisição..."), "ppiSelecionarItemRequisicao", "TEdicaoDocFinanceiro::cbxRequisicaoDropDown",
            Escolhas().selecionarItem);
    entrada(QString::fromUtf8("Buscar requisição do item..."), "ppiBuscarRequisicao", "TEdicaoDocFinanceiro::edtRequisicaoitDropDown",
            Escolhas().buscarRequisicao);
    // With this policy Qt builds the context menu from the grid's own actions; without it the
    // entries added above would not appear there.
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace sf
