/*
 * Small builders shared by the report windows and layouts: a period box with its two date fields,
 * the period's description, and the memos and bracketed expressions that the report engine
 * evaluates when it prints.
 */
#include "fiscal/federais/FormaDosRelatoriosFederais_p.h"

#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace fiscal::federais {

// Both date fields are created as children of the box and handed back through the reference
// parameters, so the caller uses them without owning them.
QGroupBox *PeriodoDoRelatorio(QWidget *pai, const QString &titulo, QDateEdit *&de, QDateEdit *&ate)
{
    auto *periodo = new QGroupBox(titulo, pai);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *l = new QGridLayout(periodo);
    de = modelos::CampoDeData(periodo, QStringLiteral("edtDataIni"));
    ate = modelos::CampoDeData(periodo, QStringLiteral("edtDataFim"));
    // The workstation's date serves when there is no data module.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // On 17/03/2024 the box opens with 01/03/2024 to 17/03/2024.
    de->setDate(QDate(hoje.year(), hoje.month(), 1));
    ate->setDate(hoje);
    auto *rDe = new QLabel(QStringLiteral("De:"), periodo);
    rDe->setBuddy(de);
    auto *rAte = new QLabel(QString::fromUtf8("Até:"), periodo);
    rAte->setBuddy(ate);
    l->addWidget(rDe, 0, 0);
    l->addWidget(de, 0, 1);
    l->addWidget(rAte, 0, 2);
    l->addWidget(ate, 0, 3);
    return periodo;
}

QString DescricaoDoPeriodo(const QDate &de, const QDate &ate)
{
    // An invalid date gives an empty text, leaving the words around it in place.
    const auto curta = [](const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    return QString::fromUtf8("Período de ") + curta(de) + QString::fromUtf8(" até ") + curta(ate);
}

report::Memo &MemoDoRelatorio(report::Band &b, const QString &nome, double x, double largura, const QString &texto, bool direita, bool negrito,
                              double y)
{
    report::Memo &m = b.addMemo(nome, QRectF(x, y, largura, 12), texto);
    QFont f = m.font();
    f.setPointSizeF(7);
    f.setBold(negrito);
    m.setFont(f);
    m.setAlignment((direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    return m;
}

QString CampoDoRelatorio(const char *coluna) { return QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromUtf8(coluna)); }

// Takes an expression already in brackets: for the PIS field the result is
// [FORMATFLOAT('#,##0.00', [frpCampos."PIS"])].
QString DinheiroDoRelatorio(const QString &expressao) { return QStringLiteral("[FORMATFLOAT('#,##0.00', %1)]").arg(expressao); }

}
