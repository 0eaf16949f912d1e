#include "Repositorio/forms/grade/RotinasGrade.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/Properties.h"

#include <QWidget>

namespace {

TImprimirListagem &Impressora()
{
    static TImprimirListagem impressora;
    return impressora;
}

int IndiceDoCampo(const QStringList &entradas, const QString &campo)
{
    for (int i = 0; i < entradas.size(); ++i) {
        const QString nome = entradas[i].section(u'\t', 0, 0);
        if (nome.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString MontarEntrada(const QString &campo, int largura, const QString &titulo, const QString &flag, const QString &resto)
{
    QString e = campo + u'\t' + QString::number(largura) + u'\t' + titulo + u'\t' + flag;
    if (!resto.isEmpty())
        e += u'\t' + resto;
    return e;
}

// Rewrites the column's entry through `mudar` (which gets the split entry); false when the
// grid has no such column.
template <class F>
bool ReescreverEntrada(ui::DatasetGrid &grade, const QString &campo, F mudar)
{
    QStringList entradas = grade.selected();
    const int i = IndiceDoCampo(entradas, campo);
    if (i < 0)
        return false;
    QString nome, titulo, resto;
    int largura = 0;
    QChar somenteLeitura;
    DecomporCampoSelecionado(entradas[i], nome, largura, titulo, somenteLeitura, resto);
    QString flag = somenteLeitura == u'S' ? QStringLiteral("T") : QString();
    if (!mudar(titulo, flag))
        return true;
    entradas[i] = MontarEntrada(nome, largura, titulo, flag, resto);
    grade.setSelected(entradas);
    return true;
}

}

void DecomporCampoSelecionado(const QString &entrada, QString &campo, int &largura, QString &titulo,
                              QChar &somenteLeitura, QString &resto)
{
    campo.clear();
    titulo.clear();
    resto.clear();
    largura = 0;
    somenteLeitura = u'N';
    qsizetype t1 = entrada.indexOf(u'\t');
    if (t1 < 0)
        return;
    campo = entrada.left(t1);
    const qsizetype t2 = entrada.indexOf(u'\t', t1 + 1);
    if (t2 < 0)
        return;
    bool ok = false;
    largura = entrada.mid(t1 + 1, t2 - t1 - 1).trimmed().toInt(&ok);
    if (!ok)
        largura = 0;
    const qsizetype t3 = entrada.indexOf(u'\t', t2 + 1);
    if (t3 < 0) {
        titulo = entrada.mid(t2 + 1);
        return;
    }
    titulo = entrada.mid(t2 + 1, t3 - t2 - 1);
    const qsizetype t4 = entrada.indexOf(u'\t', t3 + 1);
    if (t4 < 0) {
        somenteLeitura = entrada.mid(t3 + 1).startsWith(u'T') ? u'S' : u'N';
        return;
    }
    somenteLeitura = entrada.mid(t3 + 1, t4 - t3 - 1) == u"T" ? u'S' : u'N';
    resto = entrada.mid(t4 + 1);
}

bool CampoGradeSomenteLeitura(const ui::DatasetGrid &grade, const QString &campo)
{
    const QStringList entradas = grade.selected();
    const int i = IndiceDoCampo(entradas, campo);
    if (i < 0)
        return false;
    QString nome, titulo, resto;
    int largura = 0;
    QChar somenteLeitura;
    DecomporCampoSelecionado(entradas[i], nome, largura, titulo, somenteLeitura, resto);
    return somenteLeitura == u'S';
}

void MarcarCampoGradeSomenteLeitura(ui::DatasetGrid &grade, const QString &campo)
{
    if (CampoGradeSomenteLeitura(grade, campo) || IndiceDoCampo(grade.selected(), campo) < 0)
        return;
    ReescreverEntrada(grade, campo, [](QString &, QString &flag) {
        flag = QStringLiteral("T");
        return true;
    });
    // The column's edit control may be of any class that has the flag, not only those a
    // redesign text may set it on.
    if (QWidget *controle = ObterControleCampoGrade(grade, campo))
        ui::writeProperty(controle, QStringLiteral("ReadOnly"), QStringLiteral("true"));
}

void DesmarcarCampoGradeSomenteLeitura(ui::DatasetGrid &grade, const QString &campo)
{
    if (!CampoGradeSomenteLeitura(grade, campo))
        return;
    ReescreverEntrada(grade, campo, [](QString &, QString &flag) {
        flag.clear();
        return true;
    });
    if (QWidget *controle = ObterControleCampoGrade(grade, campo))
        ui::writeProperty(controle, QStringLiteral("ReadOnly"), QStringLiteral("false"));
}

void AlterarTituloCampoGrade(ui::DatasetGrid &grade, const QString &campo, const QString &titulo)
{
    ReescreverEntrada(grade, campo, [&titulo](QString &t, QString &) {
        t = titulo;
        return true;
    });
}

void RemoverCampoSelecionadoGrade(ui::DatasetGrid &grade, const QString &campo)
{
    ui::GridColumns colunas(grade.selected());
    if (colunas.remove(campo))
        grade.setSelected(colunas.entries());
}

bool SubstituirColunaDoGrid(ui::DatasetGrid &grade, const QString &inicio, const QString &definicao)
{
    ui::GridColumns colunas(grade.selected());
    if (!colunas.replaceBeginning(inicio, definicao))
        return false;
    grade.setSelected(colunas.entries());
    return true;
}

QWidget *ObterControleCampoGrade(const ui::DatasetGrid &grade, const QString &campo)
{
    for (QString entrada : grade.controlType()) {
        const QStringList elementos = entrada.replace(u';', u',').split(u',');
        if (elementos.size() < 3)
            continue;
        if (elementos.first().trimmed().compare(campo, Qt::CaseInsensitive) != 0)
            continue;
        const QString nome = elementos[elementos.size() - 2].trimmed();
        QObject *dono = ui::owner(&grade);
        QList<QObject *> componentes = dono ? ui::ownedComponents(dono) : QList<QObject *>{};
        // Components designed on a window without an owner of their own are its children.
        if (QWidget *janela = grade.window())
            for (QWidget *filho : janela->findChildren<QWidget *>())
                componentes.append(filho);
        for (QObject *c : componentes)
            if (c->objectName().compare(nome, Qt::CaseInsensitive) == 0)
                return qobject_cast<QWidget *>(c);
        return nullptr;
    }
    return nullptr;
}

void GravarEdicaoGrade(ui::DatasetGrid &grade)
{
    db::Dataset *ds = grade.dataSource() ? grade.dataSource()->dataset() : nullptr;
    if (!ds || !ds->isActive())
        return;
    bool gravar = ds->state() == db::DatasetState::Edit;
    if (ds->state() == db::DatasetState::Insert)
        for (int i = 0; i < ds->fieldCount() && !gravar; ++i)
            gravar = !ds->field(i).isNull();
    if (!gravar)
        return;
    try {
        ds->post();
    } catch (...) {
        grade.setFocus();
        throw;
    }
}

void ImprimirListagemGrade(ui::DatasetGrid &grade, const QString &titulo)
{
    db::Dataset *ds = grade.dataSource() ? grade.dataSource()->dataset() : nullptr;
    if (!ds)
        return;
    ImprimirListagem(*ds, titulo);
}

void ImprimirListagem(db::Dataset &lista, const QString &titulo)
{
    if (!Impressora())
        throw EErro(QStringLiteral("Impressão de listas ainda não está disponível"));
    Impressora()(titulo, lista);
}

TImprimirListagem DefinirImprimirListagem(TImprimirListagem imprimir)
{
    return std::exchange(Impressora(), std::move(imprimir));
}
