/*
 * Supplies the options window and data form that reports on a single work build on. A derived
 * window's constructor runs after the base has laid out the work selector, adds its options to
 * `OpcoesDoMembro` and ends with Concluir, which restores the remembered values. When parameters
 * are passed, the number typed is checked and bound to each dataset of the form that names it. The
 * number box is the source of truth: the list of names just mirrors it or writes to it.
 */
#include "works/relatorios/RelatorioDeObra.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "works/editor/EdicaoObra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

// `Agrupar` comes back as a column so that the layout can read the option like any other field;
// the cast gives the bare parameter a type. The left join keeps a work without a branch, with an
// empty logo.
TVisualizacaoDeObra::TVisualizacaoDeObra(QWidget *dono, const QString &nome) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(nome);
    Adicionar(Obra, QString::fromUtf8("select o.*, f.Logotipo as [Logotipo Filial], dbo.ObterBDI(o.[Número]) as BDIObra, "
                                      "dbo.ObterBDI(o.[Número]) as TxBDI, cast(:Agrupar as int) as Agrupar "
                                      "from Obra o left join FILIAL f on f.FILIAL = o.Filial where o.[Número] = :Obra"));
}

// The report and `Consultas` keep hold of the dataset itself, so it has to live as long as the
// form, normally as its member. The layout's expressions find it by the name it had at this call.
void TVisualizacaoDeObra::Adicionar(db::Dataset &d, const QString &sql)
{
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    Relatorio.addDataset(d.name(), d);
    Consultas << &d;
}

// Whoever fills the dataset also has to open it, as TVisualizacaoCalculada does once `Obra` has
// opened.
void TVisualizacaoDeObra::AdicionarLocal(db::Dataset &d)
{
    d.setLocal(true);
    Relatorio.addDataset(d.name(), d);
    // not in Consultas: the framework opens only what reads the database
}

TRelatorioDeObra::TRelatorioDeObra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome, const QString &titulo, bool comRodape)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    grpObra = new QGroupBox(QStringLiteral(" Obra  "), pgnOpcoes);
    grpObra->setObjectName(QStringLiteral("grpObra"));
    auto *g = new QGridLayout(grpObra);
    edtObra = new QLineEdit(grpObra);
    edtObra->setObjectName(QStringLiteral("edtObra"));
    edtObra->setMaximumWidth(80);
    cbxObra = new QComboBox(grpObra);
    cbxObra->setObjectName(QStringLiteral("cbxObra"));
    cbxObra->setEditable(true);
    cbxObra->setInsertPolicy(QComboBox::NoInsert);
    cbxObra->setMinimumWidth(260);
    auto *rotulo = new QLabel(QString::fromUtf8("Número"), grpObra);
    rotulo->setBuddy(edtObra);
    g->addWidget(rotulo, 0, 0);
    g->addWidget(edtObra, 0, 1);
    g->addWidget(cbxObra, 0, 2);
    g->setColumnStretch(2, 1);
    if (ModuloDados) {
        db::Dataset obras;
        obras.setConnection(&ModuloDados->Empresa);
        obras.setLockType(db::LockType::ReadOnly);
        obras.setSql(QString::fromUtf8("select Nome, [Número] from Obra order by Nome"));
        obras.open();
        // Read once, when the window is built. A work created later is missing from the names, yet
        // its number can still be typed, since NumeroDaObra reads the text alone.
        for (; !obras.eof(); obras.next())
            cbxObra->addItem(obras.field(0).asString().trimmed(), obras.field(1).value().toInt());
    }
    // Adding the first item to an empty combo selects it; without this a name would show beside an
    // empty number box.
    cbxObra->setCurrentIndex(-1);
    // the number typed shows its name, the name picked writes its number
    connect(edtObra, &QLineEdit::textChanged, this, [this](const QString &t) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        const QSignalBlocker bloqueio(cbxObra);
        // Text that is no number, or a number not in the list, gives -1 and clears the name: "12"
        // shows work 12, "12a" shows none.
        cbxObra->setCurrentIndex(ok ? cbxObra->findData(n) : -1);
    });
    connect(cbxObra, &QComboBox::activated, this, [this](int i) {
        if (i >= 0)
            edtObra->setText(QString::number(cbxObra->itemData(i).toInt()));
    });
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaObra"));
    auto *l = new QGridLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grpObra, 0, 0, 1, 2);
    OpcoesDoMembro = new QGridLayout;
    l->addLayout(OpcoesDoMembro, 1, 0, 1, 2);
    // Without the footer option `chkAgrupar` stays null, and PassarParametros then sends 0.
    if (comRodape) {
        chkAgrupar = new QCheckBox(QString::fromUtf8("Manter rodapé junto com os dados"), painel);
        chkAgrupar->setObjectName(QStringLiteral("chkAgrupar"));
        l->addWidget(chkAgrupar, 2, 0, 1, 2);
    }
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(painel, 4, 0, 1, 2);
    QLineEdit *e = edtObra;
    // Restoring goes through setText, so textChanged also brings the matching name back.
    Memoria.addText(QStringLiteral("edtObra.Text"), [e] { return e->text(); }, [e](const QString &s) { e->setText(s); });
    if (QCheckBox *c = chkAgrupar)
        Memoria.addBoolean(QStringLiteral("chkAgrupar.Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
}

// Call it from the derived constructor before Concluir: the boxes have to be registered in
// `Memoria` before the remembered values are restored.
void TRelatorioDeObra::MontarTiposDeInsumo()
{
    grpTipos = new QGroupBox(QStringLiteral(" Insumos "), this);
    grpTipos->setObjectName(QStringLiteral("grpTipos"));
    auto *l = new QHBoxLayout(grpTipos);
    const auto caixa = [this, l](QCheckBox *&c, const char *nome, const char *texto) {
        c = new QCheckBox(QString::fromUtf8(texto), grpTipos);
        c->setObjectName(QString::fromLatin1(nome));
        l->addWidget(c);
        // The lambdas outlive this call, so they capture a copy of the pointer and not the
        // reference parameter `c`.
        QCheckBox *e = c;
        Memoria.addBoolean(QString::fromLatin1(nome) + QStringLiteral(".Checked"), [e] { return e->isChecked(); }, [e](bool v) { e->setChecked(v); });
    };
    caixa(chkMaterial, "chkMaterial", "Material");
    caixa(chkMaoDeObra, "chkMaoDeObra", "Mão de Obra");
    caixa(chkDiversos, "chkDiversos", "Diversos");
    caixa(chkEquipamento, "chkEquipamento", "Equipamento");
    chkMaterial->setChecked(true);
    chkTodos = new QCheckBox(QStringLiteral("Todos"), this);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    OpcoesDoMembro->addWidget(grpTipos, 0, 0);
    OpcoesDoMembro->addWidget(chkTodos, 1, 0);
    QCheckBox *todos = chkTodos;
    Memoria.addBoolean(QStringLiteral("chkTodos.Checked"), [todos] { return todos->isChecked(); }, [todos](bool v) { todos->setChecked(v); });
    connect(chkTodos, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            for (QCheckBox *c : {chkMaterial, chkMaoDeObra, chkDiversos, chkEquipamento})
                c->setChecked(true);
        grpTipos->setEnabled(!marcado);
    });
}

// The order is fixed, whatever the order of ticking: Material and Diversos give {"Material",
// "Diversos"}. The list is empty when nothing is ticked and also when MontarTiposDeInsumo was not
// called. The spelling "Mão de obra" differs from the caption on purpose of matching the data, so
// do not take it from the box's text.
QStringList TRelatorioDeObra::TiposDeInsumo() const
{
    QStringList t;
    if (!chkTodos)
        return t;
    for (const auto &[c, tipo] : {std::pair{chkMaterial, "Material"}, std::pair{chkMaoDeObra, "Mão de obra"}, std::pair{chkDiversos, "Diversos"},
                                  std::pair{chkEquipamento, "Equipamento"}})
        if (c->isChecked() || chkTodos->isChecked())
            t << QString::fromUtf8(tipo);
    return t;
}

void TRelatorioDeObra::Concluir()
{
    Inicializar();
    // the works reports keep their own order
    clbCampos->hide();
    lblOrdem->hide();
    RestaurarMemorias();
    // Has to follow RestaurarMemorias, or the remembered number would replace that of the open
    // editor; 0 means no work is being edited.
    if (const int aberta = ObterObraEmEdicao(); aberta != 0)
        edtObra->setText(QString::number(aberta));
}

// Checks the form of the text, not that the work exists: " 42 " gives 42, while "4,2" or a value
// too big for an int raises with the text quoted. A number without a record leaves `Obra` empty.
int TRelatorioDeObra::NumeroDaObra() const
{
    const QString texto = edtObra->text().trimmed();
    if (texto.isEmpty())
        throw EErro(QStringLiteral("A obra deve ser informada"));
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok)
        throw EErro(QString::fromUtf8("'%1' não é um número inteiro válido").arg(texto));
    return n;
}

void TRelatorioDeObra::PassarParametros()
{
    TRelatorioFrp::PassarParametros();
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    // Read before the loop, so an invalid number raises before any of these parameters is set.
    const int obra = NumeroDaObra();
    const bool agrupar = chkAgrupar && chkAgrupar->isChecked();
    // Parameters are looked up by name and skipped when absent, so a new query of the form gets
    // the work just by naming :Obra in its SQL.
    for (db::Dataset *d : tela->DataSetsDoScript()) {
        if (db::Param *p = d->params().find(QStringLiteral("Obra")))
            p->setValue(obra);
        if (db::Param *p = d->params().find(QStringLiteral("Agrupar")))
            p->setValue(agrupar ? 1 : 0);
    }
}

db::Dataset &TRelatorioDeObra::ObterQueryPrincipal()
{
    // The base answers while there is no data form, when it is of another type, or when its
    // `Principal` was set to null.
    if (auto *tela = dynamic_cast<TVisualizacaoDeObra *>(ObterTelaDeVisualizacao()); tela && tela->Principal)
        return *tela->Principal;
    return TRelatorioFrp::ObterQueryPrincipal();
}

// `criar` runs inside the try, so errors from the window's constructor, such as a failed query,
// are handled like those of showing it. An abort ends here without a message.
void MostrarRelatorioDeObra(const std::function<QWidget *()> &criar)
{
    try {
        MostrarForm(criar());
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}
