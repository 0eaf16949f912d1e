/*
 * Shows the contacts of one registration in a modal, read-only grid. The constructor gives the
 * same registration number to two queries, opens both and puts the name it finds in the caption.
 * ConsultarContatos creates the window, runs it modally and deletes it, so the window must not
 * free itself on closing.
 */
#include "masterdata/cadastro/ConsultaContatos.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TConsultaContatos::TConsultaContatos(QWidget *dono, int numcad) : TJanela(dono, false)
{
    setObjectName(QStringLiteral("ConsultaContatos"));
    setWindowTitle(QStringLiteral("Consulta contatos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // ConsultarContatos deletes the window after the modal run; freeing it on close as well would
    // destroy it twice.
    LiberarAoFechar = false;

    // Contacts are read from the company database and the name from the general one.
    if (ModuloDados) {
        qryContatos.setConnection(&ModuloDados->Empresa);
        qryCadastro.setConnection(&ModuloDados->Geral);
    }
    qryContatos.setLockType(db::LockType::ReadOnly);
    qryContatos.setSql(QStringLiteral("select * from CONTATOS where Numcad=:NUMCAD order by Nome"));
    qryContatos.paramByName(QStringLiteral("NUMCAD")).setValue(numcad);
    qryCadastro.setLockType(db::LockType::ReadOnly);
    qryCadastro.setSql(QStringLiteral("select NOMECAD from CADASTRO where NUMCAD=:NUMCAD"));
    qryCadastro.paramByName(QStringLiteral("NUMCAD")).setValue(numcad);
    qryContatos.open();
    qryCadastro.open();
    setWindowTitle(QStringLiteral("Contatos do fornecedor: ") + qryCadastro.fieldByName(QStringLiteral("NOMECAD")).asString());

    grdContatos = new ui::DatasetGrid(this);
    grdContatos->setObjectName(QStringLiteral("grdContatos"));
    grdContatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContatos->setUseDatasetFields(false);
    // Each entry is field, width and title parted by tabs: Datnasc is ten wide under the title
    // Aniversário.
    grdContatos->setSelected({QStringLiteral("Nome\t30\tNome"), QStringLiteral("Setor\t15\tSetor"), QStringLiteral("Cargo\t15\tCargo"),
                              QStringLiteral("Telefone\t14\tTelefone"), QStringLiteral("Celular\t14\tCelular"),
                              QStringLiteral("Email\t25\tEmail"), QStringLiteral("Localização\t15\tLocalização"),
                              QStringLiteral("Logradouro\t30\tLogradouro"), QString::fromUtf8("Numero\t6\tNúmero"),
                              QStringLiteral("Complemento\t15\tComplemento"), QStringLiteral("Bairro\t15\tBairro"),
                              QStringLiteral("Cidade\t20\tCidade"), QStringLiteral("Estado\t2\tEstado"), QStringLiteral("CEP\t9\tCEP"),
                              QStringLiteral("País\t12\tPaís"), QStringLiteral("Datnasc\t10\tAniversário")});
    grdContatos->setDataSource(&dtsContatos);

    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    auto *tudo = new QVBoxLayout(this);
    tudo->addWidget(grdContatos, 1);
    tudo->addLayout(botoes);
    resize(720, 320);
    InicializarCustomizacao();
}

void TConsultaContatos::keyPressEvent(QKeyEvent *evento)
{
    // Return is the main key and Enter the keypad's; both are used up here, so neither reaches the
    // base window.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TJanela::keyPressEvent(evento);
}

void TConsultaContatos::btnFecharClick()
{
    // The result is set before the modal check; a window shown without a modal loop has to be
    // closed here.
    ui::setModalResult(this, int(ui::ModalResult::Ok));
    if (!ui::isShownModally(this))
        close();
}

void ConsultarContatos(QWidget *dono, int numcad)
{
    // The guarded pointer turns null if the owner destroys the window during the modal run, and
    // deleting null does nothing.
    QPointer<TConsultaContatos> janela = new TConsultaContatos(dono, numcad);
    ui::runModal(janela);
    delete janela.data();
}
