#include "Repositorio/forms/consulta/PaginasDaConsulta.h"

#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/ui/Geometry.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QTabWidget>

QTabWidget *MontarPaginasDaConsulta(QWidget *janela, QWidget *inferior, const char *nome, int altura)
{
    auto *paginas = new QTabWidget(janela);
    paginas->setObjectName(QString::fromLatin1(nome));
    ui::setAlign(paginas, ui::Align::Bottom);
    ui::setHeight(paginas, altura);
    ui::setTop(paginas, ui::bounds(inferior).top() - altura);
    return paginas;
}

QWidget *AcrescentarPaginaDaConsulta(QTabWidget *paginas, const char *nome, const QString &legenda)
{
    auto *p = new QWidget(paginas);
    p->setObjectName(QString::fromLatin1(nome));
    paginas->addTab(p, legenda);
    return p;
}

QGridLayout *MostrarCamposDaConsulta(QWidget *pagina, db::DataSource *fonte, const QList<std::pair<QString, QString>> &campos,
                                     int naEsquerda)
{
    auto *grade = new QGridLayout(pagina);
    auto *esquerda = new QFormLayout, *direita = new QFormLayout;
    int n = 0;
    for (const auto &[legenda, campo] : campos) {
        auto *e = new TDBEdicao(pagina, QStringLiteral("edtPrincipal%1").arg(++n), fonte, campo);
        e->DefinirSomenteLeitura(true);
        (n <= naEsquerda ? esquerda : direita)->addRow(legenda, e);
    }
    grade->addLayout(esquerda, 0, 0);
    grade->addLayout(direita, 0, 1);
    return grade;
}

QGridLayout *MostrarCamposDaConsulta(QWidget *pagina, db::DataSource *fonte,
                                     std::initializer_list<std::pair<const char *, const char *>> campos, int naEsquerda)
{
    QList<std::pair<QString, QString>> lista;
    for (const auto &[legenda, campo] : campos)
        lista.append({QString::fromUtf8(legenda), QString::fromUtf8(campo)});
    return MostrarCamposDaConsulta(pagina, fonte, lista, naEsquerda);
}
