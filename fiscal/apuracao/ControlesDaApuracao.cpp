/*
 * Builds the pieces an apuração screen is put together from: grids, titled sections, hidden
 * editors bound to a field, lookup fields and the column lists for searches. Each function takes
 * the parent, data source or dataset from its caller and keeps no state of its own beyond two
 * constant column lists. Widgets are handed to Qt parents, while datasets are only pointed at.
 */
#include "fiscal/apuracao/ControlesDaApuracao.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QGroupBox>
#include <QVBoxLayout>

namespace fiscal {

TGradeEdicao *GradeDaApuracao(QWidget *pai, const char *nome, db::DataSource &fonte, const QStringList &colunas)
{
    auto *g = new TGradeEdicao(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setSelected(colunas);
    g->setDataSource(&fonte);
    return g;
}

TwwDBComboBox *ListaDaApuracao(QWidget *pai, const char *nome, db::DataSource &fonte, const char *campo, const QStringList &itens)
{
    auto *c = new TwwDBComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    // Hidden explicitly, or Qt would show it together with its parent.
    c->hide();
    c->DefinirDataSource(&fonte);
    c->DefinirDataField(QString::fromUtf8(campo));
    c->DefinirItens(itens);
    return c;
}

QStringList ItensDoDicionarioDaApuracao(const char *campo, const char *tabela)
{
    // Stays empty when the dictionary is not started, the field is not in it or it has no list of
    // values.
    QStringList itens;
    if (!DicionarioIniciado())
        return itens;
    const TInfoCampoDicionario *info = ObterInfoCampo(QString::fromUtf8(campo), QString::fromUtf8(tabela));
    if (!info)
        return itens;
    for (const QString &v : ListaDeValoresDoCampo(info->ValoresAssumidos).value_or(QStringList{})) {
        // Cut at the last "=", so a text may hold one itself: "A=B=1" becomes "A=B", TAB, "1". A
        // value without "=" goes in whole.
        const qsizetype igual = v.lastIndexOf(u'=');
        itens << (igual < 0 ? v : v.left(igual) + u'\t' + v.mid(igual + 1));
    }
    return itens;
}

QWidget *SecaoDaApuracao(QWidget *pai, const QString &titulo, QWidget *grade)
{
    auto *caixa = new QGroupBox(titulo, pai);
    auto *l = new QVBoxLayout(caixa);
    // The layout makes the box the grid's parent, so the grid is destroyed with its section.
    l->addWidget(grade);
    return caixa;
}

void NomeDoCodigoDaApuracao(db::Dataset &d, const char *nome, int tamanho, const char *chave, db::Dataset &lista, const char *chaveDaLista,
                            const char *resultado)
{
    // The field takes its value from `lista`: the row whose `chaveDaLista` matches this dataset's
    // `chave` gives its `resultado`. Only the address of `lista` is kept, so it must live as long
    // as the field is used.
    db::Field &f = d.addField(QString::fromUtf8(nome), db::FieldType::String, tamanho);
    f.setKind(db::FieldKind::Lookup);
    f.keyFields = QString::fromUtf8(chave);
    f.lookupDataset = &lista;
    f.lookupKeyFields = QString::fromUtf8(chaveDaLista);
    f.lookupResultField = QString::fromUtf8(resultado);
}

TDBEdicaoPesquisa *PesquisaDaApuracao(QWidget *pai, const char *nome, db::DataSource &fonte, const char *campo, db::Dataset &lista,
                                      const char *chave, const QStringList &colunas)
{
    auto *c = new TDBEdicaoPesquisa(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->hide();
    c->DefinirDataSource(&fonte);
    c->DefinirDataField(QString::fromUtf8(campo));
    c->DefinirLookupTable(&lista);
    c->LookupField = QString::fromLatin1(chave);
    c->Selected = colunas;
    c->CanBeBlank = true;
    // the cell is the code's: a code typed that the list holds is taken as it stands. The items
    // are read, not the list's dataset, which a closing editor destroys before its controls.
    c->OnNotInList.set([](QObject *controle, const QString &texto, bool &aceitar) {
        // A control that is not a QComboBox gives null here; the loop then does not run and the
        // text is refused.
        const auto *combo = qobject_cast<const QComboBox *>(controle);
        const QString codigo = texto.trimmed();
        aceitar = false;
        // The typed text is compared with each item's data, not its caption, blanks at the ends
        // ignored on both sides: " 12 " matches "12". Items with null data are skipped, or an
        // empty text would match them.
        for (int i = 0; combo && !aceitar && i < combo->count(); ++i)
            aceitar = !combo->itemData(i).isNull() && combo->itemData(i).toString().trimmed() == codigo;
        if (!aceitar)
            QApplication::beep();
    });
    return c;
}

const QStringList &ColunasDosCadastrosDaApuracao()
{
    // Each entry is a field, a number and a title with TABs between. The list is built at the
    // first call and shared by reference afterwards.
    static const QStringList c = {QStringLiteral("NOMECAD\t45\tNome"), QString::fromUtf8("NUMCAD\t10\tCódigo"), QStringLiteral("Telefone\t20\tTelefone"),
                                  QStringLiteral("CGCCPF\t18\tCNPJ/CPF")};
    return c;
}

const QStringList &ColunasDosProdutosDaApuracao()
{
    static const QStringList c = {QString::fromUtf8("Ident\t50\tIdentificação"), QString::fromUtf8("Codref\t18\tCódigo"), QStringLiteral("NUMREF\t10\tProduto"),
                                  QStringLiteral("Unidade\t3\tUnidade")};
    return c;
}

}
