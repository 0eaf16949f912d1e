/*
 * Builds the window that edits the lines of one statement title, plus a small prompt for a new
 * title. The grid window starts with its query closed; Editar sets the title, binds it to the
 * query and opens it. Each row then passes through the beforePost handler, which stamps the same
 * title on it, trims its texts and refuses it if the check returns a message. The combos and the
 * expression box are hidden controls that the grid borrows as cell editors.
 */
#include "Cb/demonstrativos/DemonstrativoConfiguracao.h"

#include "Cb/demonstrativos/Definicoes.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// True while a row is pending, changed or newly inserted; posting is only called for in these two
// states.
bool EmEdicao(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

// The items of a combo whose column keeps the item's first letter.
QStringList ItensPelaLetra(const QStringList &itens)
{
    QStringList r;
    // An item is the shown text, a tab and the stored value: "Total" becomes "Total", tab, "T".
    // Items of one list need different first letters, or two of them would store the same value.
    for (const QString &i : itens)
        r << i + u'\t' + i.left(1);
    return r;
}

}

TDemonstrativoConfiguracao::TDemonstrativoConfiguracao(QWidget *dono) : TJanela(dono, false)
{
    setObjectName(QStringLiteral("DemonstrativoConfiguracao"));
    setWindowTitle(QString::fromUtf8("Configuração do demonstrativo"));
    // The query below takes the address of ModuloDados->Empresa, so construction stops here when
    // there is no data module.
    if (!ModuloDados)
        throw EErro(QString::fromUtf8("Não há conexão com o banco de dados"));
    auto *l = new QVBoxLayout(this);
    grdVariaveis = new TGradeEdicao(this);
    grdVariaveis->setObjectName(QStringLiteral("grdVariaveis"));
    // An entry holds field name, width and heading, parted by tabs; the heading may differ from
    // the field, as PAI is shown as "Nível superior".
    grdVariaveis->setSelected({QStringLiteral("Nome\t10\tNome"), QString::fromUtf8("Descrição\t30\tDescrição"), QStringLiteral("Tipo\t12\tTipo"),
                               QStringLiteral("IND_VL\t12\tIndicador"), QString::fromUtf8("Expressão\t30\tExpressão"),
                               QString::fromUtf8("NIVEL\t6\tNível"), QString::fromUtf8("PAI\t10\tNível superior")});
    l->addWidget(grdVariaveis, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnFechar);
    l->addLayout(botoes);
    resize(620, 379);
    connect(btnFechar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TDemonstrativoConfiguracao::btnFecharClick"), [this] { btnFecharClick(); }));

    qryDemonstrativo.setConnection(&ModuloDados->Empresa);
    qryDemonstrativo.setLockType(db::LockType::Optimistic);
    // Editar gives :TITULO its type and value, so the query can't be opened usefully before that
    // call.
    qryDemonstrativo.setSql(QStringLiteral("select * from DEMONSTRATIVO where Titulo = :TITULO order by Nome"));
    ModuloDados->LigarDataSet(qryDemonstrativo);
    // The title is read from titulo_ when the row is posted, not when the handler is set, so rows
    // follow the latest Editar. The trimming comes before the check, which must see the texts as
    // they will be stored. An exception thrown here stops the post.
    qryDemonstrativo.beforePost.set([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Titulo")).setValue(titulo_);
        // A null field is left null; only a filled one is rewritten without its outer blanks.
        for (const char *c : {"Nome", "Tipo", "IND_VL"})
            if (db::Field &f = d.fieldByName(QString::fromLatin1(c)); !f.isNull())
                f.setValue(f.asString().trimmed());
        const QString erro = demonstrativo::VerificarLinha(ModuloDados->Empresa, titulo_, d.fieldByName(QStringLiteral("Nome")).asString(),
                                                           d.fieldByName(QStringLiteral("Tipo")).asString(),
                                                           d.fieldByName(QStringLiteral("IND_VL")).asString(),
                                                           d.fieldByName(QStringLiteral("ID")).value());
        if (!erro.isEmpty())
            throw EErro(erro);
    });

    QStringList tipos;
    for (const demonstrativo::TTipoDeLinha &t : demonstrativo::TiposDeLinha())
        tipos << QString::fromUtf8(t.descricao);
    edtTipo = new TwwDBComboBox(this);
    edtTipo->setObjectName(QStringLiteral("edtTipo"));
    edtTipo->hide();
    edtTipo->DefinirDataSource(&dtsDemonstrativo);
    edtTipo->DefinirDataField(QStringLiteral("Tipo"));
    edtTipo->DefinirItens(ItensPelaLetra(tipos));
    edtIndicador = new TwwDBComboBox(this);
    edtIndicador->setObjectName(QStringLiteral("edtIndicador"));
    edtIndicador->hide();
    edtIndicador->DefinirDataSource(&dtsDemonstrativo);
    edtIndicador->DefinirDataField(QStringLiteral("IND_VL"));
    edtIndicador->DefinirItens(ItensPelaLetra(demonstrativo::ItensDoIndicador()));
    // the account picked from the chart's lookup of the main menu
    edtExpressao = new TDBEdicao(this, QStringLiteral("edtExpressao"), &dtsDemonstrativo, QString::fromUtf8("Expressão"));
    edtExpressao->hide();
    edtExpressao->MenuLookup = QStringLiteral("actPlanoContasConsulta");
    edtExpressao->LinkFields = QStringLiteral("A01_CODCTA");
    // The third part of an entry is the object name given to the control above; the two must stay
    // equal for the grid to find its cell editor.
    grdVariaveis->setControlType({QStringLiteral("Tipo;CustomEdit;edtTipo;F"), QStringLiteral("IND_VL;CustomEdit;edtIndicador;F"),
                                  QString::fromUtf8("Expressão;CustomEdit;edtExpressao;F")});
    grdVariaveis->setDataSource(&dtsDemonstrativo);
}

TDemonstrativoConfiguracao::~TDemonstrativoConfiguracao()
{
    // The grid and the editors point at dtsDemonstrativo, a member, and members are destroyed
    // before QWidget deletes its children. Deleting the children here lets them go while the data
    // source still exists. Only direct children are listed, since each deletes its own; a nested
    // one in the list would be deleted twice.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void TDemonstrativoConfiguracao::Editar(const QString &titulo)
{
    titulo_ = titulo.trimmed();
    setWindowTitle(QString::fromUtf8("Configuração do demonstrativo '%1'").arg(titulo_));
    // Closed first, because the new title takes effect on the next open; the window can thus be
    // moved from one title to another.
    qryDemonstrativo.close();
    qryDemonstrativo.paramByName(QStringLiteral("TITULO")).setType(db::FieldType::String);
    qryDemonstrativo.paramByName(QStringLiteral("TITULO")).setValue(titulo_);
    qryDemonstrativo.open();
}

void TDemonstrativoConfiguracao::btnFecharClick()
{
    TAmpulheta ampulheta;
    // the line being typed is written too: closing loses nothing
    if (EmEdicao(qryDemonstrativo))
        qryDemonstrativo.post();
    // Reached only when the pending row was accepted: an exception from post leaves the method
    // before the result is set, and the window stays open with the row. A window not shown modally
    // has nobody waiting for the result and is closed directly.
    ui::setModalResult(this, int(ui::ModalResult::Ok));
    if (!ui::isShownModally(this))
        close();
}

// The modal result alone tells OK from Cancel; the name stays in edtNovoNome, as typed, for the
// caller to read.
TNomeNovoDemonstrativo::TNomeNovoDemonstrativo(QWidget *dono) : TJanela(dono, false)
{
    setObjectName(QStringLiteral("NomeNovoDemonstrativo"));
    setWindowTitle(QStringLiteral("Nome do novo demonstrativo"));
    auto *l = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QStringLiteral("Nome"), this);
    edtNovoNome = new QLineEdit(this);
    edtNovoNome->setObjectName(QStringLiteral("edtNovoNome"));
    edtNovoNome->setMaxLength(30);
    rotulo->setBuddy(edtNovoNome);
    l->addWidget(rotulo);
    l->addWidget(edtNovoNome);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, OK also answers the Enter key in the name box.
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    l->addLayout(botoes);
    resize(300, 110);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, int(ui::ModalResult::Ok));
        close();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, int(ui::ModalResult::Cancel));
        close();
    });
}
