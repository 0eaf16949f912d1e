/*
 * Computes a works' price factor from its direct cost, its indirect cost and twelve percentage
 * rates, and applies it to the works open in the editor. AbrirEdicaoObraBDI builds the dialog and
 * shows it only once Preparar has found a direct cost. The rate edits are bound to the editor's
 * own record, so Calcular reads the rates from qryObra and not from the widgets. btnOkClick
 * repeats the calculation, refuses an unusable sum and hands the factor to the editor before
 * calling its Ajustar.
 */
#include "works/bdi/EdicaoObraBDI.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "database/procedures/Obras.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "works/editor/EdicaoObra.h"
#include "works/indireto/EdicaoObraCustoIndireto.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Pairs of label and field name. The field name binds the edit, gives it its object name and is
// what Calcular looks up in qryObra. The count 6 is written out in the constructor and in
// Calcular, so a row added here needs both changed.
const char *const kImpostos[][2] = {{"PIS:", "Pis"}, {"COFINS", "Cofins"}, {"CPMF", "Cpmf"}, {"ISS", "Iss"}, {"CSSL", "Cssl"}, {"IRPJ", "Irpj"}};
const char *const kOutros[][2] = {{"Over geral", "Over"},           {"Over específico", "Over especifico"},
                                  {"Desp. financeira", "Despesa Financeira"}, {"Desp. adm.", "Despesa Administrativa"},
                                  {"Imprevisto", "Imprevisto"},     {"Lucro", "Lucro"}};

QString numero(double v, int casas) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas); }

}

TEdicaoObraBDI::TEdicaoObraBDI(TEdicaoObra *editor) : QDialog(editor), editor_(editor)
{
    setObjectName(QStringLiteral("EdicaoObraBDI"));
    setWindowTitle(QString::fromUtf8("Cálculo do BDI"));
    auto *custo = new QGroupBox(QStringLiteral("Custo"), this);
    auto *fc = new QFormLayout(custo);
    lblDireto = new QLabel(custo);
    lblDireto->setObjectName(QStringLiteral("lblDireto"));
    fc->addRow(QStringLiteral("Direto"), lblDireto);
    edtCustoIndireto = new TDBEdicao(custo, QStringLiteral("edtCustoIndireto"), &editor->dtsObra, QStringLiteral("Custo Indireto"));
    edtCustoIndireto->setReadOnly(true);
    auto *indireto = new QHBoxLayout;
    indireto->addWidget(edtCustoIndireto, 1);
    btnIndireto = new QPushButton(QStringLiteral("..."), custo);
    btnIndireto->setObjectName(QStringLiteral("btnIndireto"));
    indireto->addWidget(btnIndireto);
    fc->addRow(QStringLiteral("Indireto"), indireto);
    connect(btnIndireto, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObraBDI::btnIndiretoClick"), [this] {
                // The indirect cost enters the base of the price, so the totals are worked out
                // again when that window reports a change.
                if (AbrirEdicaoObraCustoIndireto(this, editor_->qryObra))
                    Calcular();
            }));
    const auto grupo = [this](const char *titulo, const char *const (*linhas)[2], int n) {
        auto *g = new QGroupBox(QString::fromUtf8(titulo), this);
        auto *f = new QFormLayout(g);
        for (int i = 0; i < n; ++i) {
            auto *e = new TDBEdicao(g, QStringLiteral("edt") + QString::fromUtf8(linhas[i][1]).remove(u' '), &editor_->dtsObra, QString::fromUtf8(linhas[i][1]));
            auto *linha = new QHBoxLayout;
            linha->addWidget(e, 1);
            linha->addWidget(new QLabel(QStringLiteral("%"), g));
            auto *r = new QLabel(QString::fromUtf8(linhas[i][0]), g);
            r->setBuddy(e);
            f->addRow(r, linha);
            // Calcular takes the rates from the record's fields, not from the text, so it runs
            // again when the editing ends as well as on each change of text.
            connect(e, &QLineEdit::textChanged, this, [this] { Calcular(); });
            connect(e, &QLineEdit::editingFinished, this, [this] { Calcular(); });
            Taxas.push_back(e);
        }
        return g;
    };
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(grupo("Impostos", kImpostos, 6));
    grupos->addWidget(grupo("Outros", kOutros, 6));
    lblPrevisto = new QLabel(this);
    lblPrevisto->setObjectName(QStringLiteral("lblPrevisto"));
    lblBDI = new QLabel(this);
    lblBDI->setObjectName(QStringLiteral("lblBDIcalculado"));
    auto *resultado = new QFormLayout;
    resultado->addRow(QStringLiteral("Previsto"), lblPrevisto);
    resultado->addRow(QStringLiteral("BDI"), lblBDI);
    auto *ok = btnOk = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(custo);
    raiz->addLayout(grupos);
    raiz->addLayout(resultado);
    raiz->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObraBDI::btnOkClick"), [this] { btnOkClick(); }));
}

void TEdicaoObraBDI::keyPressEvent(QKeyEvent *e)
{
    // QDialog would answer a plain Esc by rejecting the dialog. Clicking btnOk instead sends it
    // through btnOkClick, so a sum of 100 or more is refused on this way out too.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        btnOk->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TEdicaoObraBDI::Preparar()
{
    db::Dataset q(QStringLiteral("qryCustoDireto"));
    q.setConnection(editor_->qryObra.connection());
    q.setLockType(db::LockType::ReadOnly);
    // Rows tied to a composition item are auxiliary services and are left out of the sum. With no
    // service at all the sum is null, which reads as 0 and ends in the message below.
    q.setSql(QString::fromUtf8("select sum(Qtde * dbo.ObterCustoUnitarioServico(Identificador)) from [ServiçosObra] "
                               "where Obra = :Obra and [Id_ItensServiçoObra] is null"));
    q.paramByName(QStringLiteral("Obra")).setValue(editor_->NumeroDaObra());
    q.open();
    CustoDireto = q.field(0).value().toDouble();
    if (std::fabs(CustoDireto) < 0.0000004) {
        MensagemErro(QString::fromUtf8("Para calcular o BDI é necessário informar primeiro os serviços da obra"));
        return false;
    }
    lblDireto->setText(numero(CustoDireto, 2));
    Calcular();
    return true;
}

void TEdicaoObraBDI::Calcular()
{
    const db::Dataset &o = editor_->qryObra;
    // A field that is absent from the query, or null, counts as 0.
    const auto valor = [&o](const char *c) {
        const db::Field *f = o.findField(QString::fromUtf8(c));
        return f ? f->value().toDouble() : 0.0;
    };
    const double base = CustoDireto + valor("Custo Indireto");
    Soma = 0;
    for (const auto *linhas : {kImpostos, kOutros})
        for (int i = 0; i < 6; ++i)
            Soma += valor(linhas[i][1]);
    // The rates are a share of the price, not of the cost, hence the division. Direct cost 1000,
    // indirect cost 100 and rates adding up to 20 give 1100 / 0.8 = 1375, and a BDI of 1.375. From
    // 100 upwards the divisor would be zero or negative, so the price shown is 0.
    Previsto = std::trunc(Soma) == 100 || Soma >= 100 ? 0 : base / (1 - Soma * 0.01);
    BDI = std::fabs(CustoDireto) < 0.0000004 ? 1 : database::ArredondarObra(Previsto / CustoDireto, 4);
    lblPrevisto->setText(numero(Previsto, 2));
    lblBDI->setText(numero(BDI, 4));
}

void TEdicaoObraBDI::btnOkClick()
{
    Calcular();
    // a sum of 100 % or more leaves no price: the works is not priced at 0 or below
    if (Soma >= 100)
        throw EErro(QString::fromUtf8("A soma dos porcentuais (%1%) deve ser menor que 100%").arg(numero(Soma, 2)));
    TAmpulheta ampulheta;
    editor_->BDIDaObra = BDI;
    db::Dataset &o = editor_->qryObra;
    // A record already in edit or insert is left in that state. Only one in edit is posted below;
    // a new works stays unposted with its BDI field null.
    if (o.state() == db::DatasetState::Browse)
        o.edit();
    o.fieldByName(QStringLiteral("BDI")).setValue(QVariant());
    if (o.state() == db::DatasetState::Edit)
        o.post();
    // Runs after BDIDaObra is set and the record's BDI is cleared, so the editor adjusts with both
    // already in place.
    editor_->Ajustar();
    done(int(ui::ModalResult::Ok));
}

bool AbrirEdicaoObraBDI(TEdicaoObra *editor)
{
    TEdicaoObraBDI janela(editor);
    if (!janela.Preparar())
        return false;
    return ui::runModal(&janela) == int(ui::ModalResult::Ok);
}
