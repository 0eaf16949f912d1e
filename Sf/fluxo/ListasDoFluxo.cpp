#include "Sf/fluxo/ListasDoFluxo.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/settings/FormStorage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace sf {

QGroupBox *GrupoDaSituacao(QWidget *pai, Qt::Orientation sentido, settings::FormStorage &memoria, QCheckBox *&quitados,
                           QCheckBox *&pendentes)
{
    auto *grupo = new QGroupBox(QString::fromUtf8("Situação"), pai);
    grupo->setObjectName(QStringLiteral("grbSituacao"));
    QBoxLayout *layout = sentido == Qt::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(grupo)) : new QVBoxLayout(grupo);
    const auto marca = [&](const QString &nome, const QString &texto) {
        auto *c = new QCheckBox(texto, grupo);
        c->setObjectName(nome);
        memoria.addBoolean(nome + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
        layout->addWidget(c);
        return c;
    };
    quitados = marca(QStringLiteral("ckbQuitados"), QStringLiteral("Quitados"));
    pendentes = marca(QStringLiteral("ckbPendentes"), QStringLiteral("Pendentes"));
    quitados->setChecked(true);
    return grupo;
}

QListWidget *ListaDeOrigens(const char *const *origens, int quantas, QWidget *pai, settings::FormStorage &memoria)
{
    auto *lista = new QListWidget(pai);
    lista->setObjectName(QStringLiteral("clbOrigem"));
    for (int i = 0; i < quantas; ++i) {
        auto *item = new QListWidgetItem(QString::fromUtf8(origens[i]), lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i < 2 ? Qt::Checked : Qt::Unchecked);
    }
    memoria.addText(
        QStringLiteral("clbOrigem.Checks"),
        [lista] {
            QString s;
            for (int i = 0; i < lista->count(); ++i)
                s += lista->item(i)->checkState() == Qt::Checked ? u'1' : u'0';
            return s;
        },
        [lista](const QString &v) {
            for (int i = 0; i < lista->count() && i < v.size(); ++i)
                lista->item(i)->setCheckState(v[i] == u'1' ? Qt::Checked : Qt::Unchecked);
        });
    // tall enough to show every origin without a scroll bar
    lista->setFixedHeight(lista->sizeHintForRow(0) * quantas + 2 * lista->frameWidth() + 4);
    return lista;
}

void AbrirContas(db::Dataset &contas, bool inativas)
{
    contas.close();
    contas.setSql(QStringLiteral("select CODCONTA, NOMEBANCO, SALDO_N, DIASLIB from CONTA\n")
                  + (inativas ? QString() : QStringLiteral("where (inativa is null or inativa='N') "))
                  + QStringLiteral("\norder by NOMEBANCO"));
    contas.open();
}

void ListarContas(db::Dataset &contas, QListWidget *lista)
{
    lista->clear();
    for (contas.first(); !contas.eof(); contas.next()) {
        auto *item = new QListWidgetItem(contas.fieldByName(QStringLiteral("CODCONTA")).asString().trimmed() + u' '
                                             + contas.fieldByName(QStringLiteral("NOMEBANCO")).asString().trimmed(),
                                         lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void MarcarTodas(QListWidget *lista, bool marcar)
{
    for (int i = 0; i < lista->count(); ++i) {
        lista->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
        if (!marcar)
            lista->item(i)->setSelected(false);
    }
}

void LembrarSaldoInicial(settings::FormStorage &memoria, std::initializer_list<QRadioButton *> escolhas, QLineEdit *saldo)
{
    // only the checked one is restored; checking it unchecks the others
    for (QRadioButton *r : escolhas)
        memoria.addBoolean(r->objectName() + QStringLiteral(".Checked"), [r] { return r->isChecked(); }, [r](bool v) {
            if (v)
                r->setChecked(true);
        });
    memoria.addText(QStringLiteral("edtSaldoInicial.Value"), [saldo] { return saldo->text(); },
                    [saldo](const QString &v) { saldo->setText(v); });
}

} // namespace sf
