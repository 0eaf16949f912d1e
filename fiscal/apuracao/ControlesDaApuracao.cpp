#include "fiscal/apuracao/ControlesDaApuracao.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"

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
    c->hide();
    c->DefinirDataSource(&fonte);
    c->DefinirDataField(QString::fromUtf8(campo));
    c->DefinirItens(itens);
    return c;
}

QStringList ItensDoDicionarioDaApuracao(const char *campo, const char *tabela)
{
    QStringList itens;
    if (!DicionarioIniciado())
        return itens;
    const TInfoCampoDicionario *info = ObterInfoCampo(QString::fromUtf8(campo), QString::fromUtf8(tabela));
    if (!info)
        return itens;
    for (const QString &v : ListaDeValoresDoCampo(info->ValoresAssumidos).value_or(QStringList{})) {
        const qsizetype igual = v.lastIndexOf(u'=');
        itens << (igual < 0 ? v : v.left(igual) + u'\t' + v.mid(igual + 1));
    }
    return itens;
}

QWidget *SecaoDaApuracao(QWidget *pai, const QString &titulo, QWidget *grade)
{
    auto *caixa = new QGroupBox(titulo, pai);
    auto *l = new QVBoxLayout(caixa);
    l->addWidget(grade);
    return caixa;
}

}
