/*
 * Takes a works and one of its spreadsheet rows from the operator, typed or picked from two lists.
 * The number fields hold the answer: a pick only copies its number into the field beside it, and
 * Obra() and Servico() read the fields alone. A works typed or picked reloads the second list
 * through CarregarServicos(), which reads the first field, so that field must be set before the
 * call.
 */
#include "works/editor/PedeObra.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoObraPedeObra::TEdicaoObraPedeObra(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoObraPedeObra"));
    setWindowTitle(QString::fromUtf8("Buscar composição deste serviço nesta obra"));
    edtObra = new QLineEdit(this);
    edtObra->setObjectName(QStringLiteral("edtObra"));
    cbxObra = new QComboBox(this);
    cbxObra->setObjectName(QStringLiteral("cbxObra"));
    edtServico = new QLineEdit(this);
    edtServico->setObjectName(QStringLiteral("edtServico"));
    cbxServico = new QComboBox(this);
    cbxServico->setObjectName(QStringLiteral("cbxServico"));
    auto *grade = new QGridLayout;
    auto *rObra = new QLabel(QStringLiteral("Obra"), this);
    rObra->setBuddy(edtObra);
    auto *rServico = new QLabel(QString::fromUtf8("Serviço"), this);
    rServico->setBuddy(edtServico);
    grade->addWidget(rObra, 0, 0);
    grade->addWidget(edtObra, 0, 1);
    grade->addWidget(cbxObra, 0, 2);
    grade->addWidget(rServico, 1, 0);
    grade->addWidget(edtServico, 1, 1);
    grade->addWidget(cbxServico, 1, 2);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(grade);
    raiz->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbxObra, &QComboBox::activated, this, [this](int i) {
        edtObra->setText(cbxObra->itemData(i).toString());
        // setText does not raise editingFinished, so a pick has to reload the rows itself, once
        // its number is in the field.
        CarregarServicos();
    });
    connect(edtObra, &QLineEdit::editingFinished, this, [this] { CarregarServicos(); });
    connect(cbxServico, &QComboBox::activated, this, [this](int i) { edtServico->setText(cbxServico->itemData(i).toString()); });
    // With no data module the lists stay empty and the numbers can still be typed.
    if (!ModuloDados)
        return;
    db::Dataset obras(QStringLiteral("qryObra"));
    obras.setConnection(&ModuloDados->Empresa);
    obras.setLockType(db::LockType::ReadOnly);
    obras.setSql(QString::fromUtf8("select Nome, [Número], Mascara from Obra order by Nome"));
    obras.open();
    for (; !obras.eof(); obras.next())
        cbxObra->addItem(obras.field(0).asString(), obras.field(1).value());
    // The first entry added to an empty combo becomes current; -1 undoes that, so no works looks
    // chosen while the field is blank.
    cbxObra->setCurrentIndex(-1);
}

int TEdicaoObraPedeObra::Obra() const { return edtObra->text().trimmed().toInt(); }

int TEdicaoObraPedeObra::Servico() const { return edtServico->text().trimmed().toInt(); }

void TEdicaoObraPedeObra::CarregarServicos()
{
    // Cleared before anything else, so a works without rows leaves an empty list and not the
    // previous one's.
    cbxServico->clear();
    if (!ModuloDados)
        return;
    db::Dataset s(QStringLiteral("qryServico"));
    s.setConnection(&ModuloDados->Empresa);
    s.setLockType(db::LockType::ReadOnly);
    // Rows with Id_ItensServiçoObra filled are left out, and so are those whose service is not
    // found by the join.
    s.setSql(QString::fromUtf8("select c.[Descrição], c.Unidade, c.[Número], s.[Código], s.Identificador from [ServiçosObra] s "
                               "join [Serviço] c on c.[Número] = s.[Serviço] where s.Obra = :Obra and s.[Id_ItensServiçoObra] is null "
                               "order by c.[Descrição]"));
    s.paramByName(QStringLiteral("Obra")).setValue(Obra());
    s.open();
    // The code tells apart rows of the same service, as in "Alvenaria (02.01)"; the data kept is
    // the row's Identificador, not the service's number.
    for (; !s.eof(); s.next())
        cbxServico->addItem(s.field(0).asString() + QStringLiteral(" (") + s.field(3).asString() + u')', s.field(4).value());
    cbxServico->setCurrentIndex(-1);
}
