/*
 * Edits one compartment of COMPARTSM together with the SERVTIPOSUBCONJSM rows that belong to it.
 * The constructor builds the controls, binds them to TabelaEdicao through dtsTabelaEdicao, links
 * the service dataset as its detail, opens master then detail, and calls Inicializar last. A
 * picture chosen from a file is decoded and placed in the record as BMP bytes, but is not posted
 * here. Before a deletion, UsosDoCompartimento counts the rows naming the code in six tables, and
 * a hit in one of them is enough to refuse it.
 */
#include "fleet/compartimentos/EdicaoCompartimento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/imagens/DBImage.h"
#include "Repositorio/core/Ampulheta.h"
#include "platform/ui/Modal.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// The codes are kept in capitals, as they are typed.
class TMaiusculasDoCompartimento : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        // Writing through the reference is what replaces the typed text: "mot1" becomes "MOT1".
        // The answer is Acceptable whatever is typed, so this validator changes case and rejects
        // nothing.
        texto = texto.toUpper();
        return Acceptable;
    }
};

QWidget *linhaDoCompartimento(QWidget *pai, const QString &rotulo, QWidget *controle)
{
    auto *linha = new QWidget(pai);
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    auto *r = new QLabel(rotulo, linha);
    r->setMinimumWidth(90);
    r->setBuddy(controle);
    l->addWidget(r);
    // Adding the control to the layout makes the row widget its Qt parent, so it is destroyed with
    // the row. Stretch 1 gives it the width the label leaves.
    l->addWidget(controle, 1);
    return linha;
}

}

QStringList UsosDoCompartimento(const QString &codigo)
{
    struct Uso {
        const char *sql, *onde;
    };
    // The texts come back in this order. A code found in COMPARTMOD and SUBCONJSM yields "modelos
    // de equipamento", "subconjuntos". A table added here needs a query that returns one count and
    // takes :Codigo.
    const Uso usos[] = {
        {"select count(*) from COMPARTMOD where Compartimento = :Codigo", "modelos de equipamento"},
        {"select count(*) from ITPLANOINTERVSM where COMPARTIMENTO = :Codigo", "planos de intervenção"},
        {"select count(*) from ITOSINTERNASM where COMPARTIMENTO = :Codigo", "ordens de serviço"},
        {"select count(*) from SUBCONJSM where COMPARTIMENTO = :Codigo", "subconjuntos"},
        {"select count(*) from FaixaMedSv where Compartimento = :Codigo", "faixas de medição"},
        {"select count(*) from ResultadoDeAnaliseDeOleo where COMPARTIMENTO = :Codigo", "análises de óleo"},
    };
    QStringList achados;
    // A blank code, or no data module, gives an empty list without running a query, which callers
    // cannot tell from an unused code.
    if (!ModuloDados || codigo.trimmed().isEmpty())
        return achados;
    for (const Uso &u : usos) {
        db::Dataset d(QStringLiteral("qryUsoDoCompartimento"));
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8(u.sql));
        // The code is bound exactly as received; only the blank test above trims it.
        d.paramByName(QStringLiteral("Codigo")).setValue(codigo);
        d.open();
        if (!d.isEmpty() && d.field(0).value().toInt() > 0)
            achados << QString::fromUtf8(u.onde);
    }
    return achados;
}

TEdicaoCompartimento::TEdicaoCompartimento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoCompartimento"));
    setWindowTitle(QStringLiteral("Compartimento: Edição"));
    auto *campos = new QVBoxLayout;
    edtCodigo = new TChaveDeTexto(this, QStringLiteral("COMPARTSM"), QStringLiteral("CODIGO"), 10);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setValidator(new TMaiusculasDoCompartimento(edtCodigo));
    campos->addWidget(linhaDoCompartimento(this, QStringLiteral("Código"), edtCodigo));
    edtDescricao = new TDBEdicao(this, QStringLiteral("edtDescricao"), &dtsTabelaEdicao, QStringLiteral("DESCRICAO"));
    campos->addWidget(linhaDoCompartimento(this, QString::fromUtf8("Descrição"), edtDescricao));
    edtTipo = new TDBEdicao(this, QStringLiteral("edtTipo"), &dtsTabelaEdicao, QStringLiteral("TIPO"));
    campos->addWidget(linhaDoCompartimento(this, QStringLiteral("Tipo"), edtTipo));
    cbxClassificacao = new TwwDBComboBox(this);
    cbxClassificacao->setObjectName(QStringLiteral("cbxClassificacao"));
    cbxClassificacao->setEditable(true);
    cbxClassificacao->DefinirItens({QStringLiteral("Indefinido"), QStringLiteral("Motor")});
    cbxClassificacao->DefinirDataSource(&dtsTabelaEdicao);
    cbxClassificacao->DefinirDataField(QStringLiteral("CLASSIFICACAO"));
    campos->addWidget(linhaDoCompartimento(this, QString::fromUtf8("Classificação"), cbxClassificacao));
    imgImagem = new TDBImage(this);
    imgImagem->setObjectName(QStringLiteral("imgImagem"));
    imgImagem->DefinirDataSource(&dtsTabelaEdicao);
    imgImagem->DefinirDataField(QStringLiteral("IMAGEM"));
    imgImagem->DefinirStretch(true);
    imgImagem->setMinimumHeight(90);
    imgImagem->setFrameShape(QFrame::StyledPanel);
    // With this policy Qt builds the context menu from the widget's own actions, so adding
    // ppiBuscarFoto to imgImagem is all the menu needs.
    imgImagem->setContextMenuPolicy(Qt::ActionsContextMenu);
    ppiBuscarFoto = new QAction(QStringLiteral("Buscar foto..."), imgImagem);
    ppiBuscarFoto->setObjectName(QStringLiteral("ppiBuscarFoto"));
    imgImagem->addAction(ppiBuscarFoto);
    // ppiBuscarFotoClick can throw EErro, and an exception must not leave a Qt slot for the event
    // loop, so the click is connected through Protegido.
    connect(ppiBuscarFoto, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TEdicaoCompartimento::ppiBuscarFotoClick"), [this] { ppiBuscarFotoClick(); }));
    campos->addWidget(linhaDoCompartimento(this, QStringLiteral("Imagem"), imgImagem));
    campos->addWidget(new QLabel(QString::fromUtf8("Serviços permitidos"), this));

    qryServicos.setTag(0);
    qryServicos.setLockType(db::LockType::BatchOptimistic);
    qryServicos.setSql(QStringList{QStringLiteral("select * from SERVTIPOSUBCONJSM"), QStringLiteral("where COMPARTIMENTO=:CODIGO"),
                                   QStringLiteral("order by CODSERVICO")});
    // The :CODIGO parameter of the query bears the name of the master field that selects the
    // services, so the two names have to stay equal.
    qryServicos.setMasterSource(&dtsTabelaEdicao);
    // a service row is the compartment's on screen, a new one too
    const auto doCompartimento = [this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("COMPARTIMENTO")).setValue(TabelaEdicao.fieldByName(QStringLiteral("CODIGO")).value());
    };
    // The code is copied twice on purpose: when the row is created and again before it is posted.
    // A service row started while CODIGO is still empty takes the code typed afterwards.
    qryServicos.onNewRecord.set(doCompartimento);
    qryServicos.beforePost.set(doCompartimento);
    if (ModuloDados)
        qryServicos.setConnection(&ModuloDados->Empresa);
    AdicionarComponente(dtsServicos);
    AdicionarComponente(qryServicos);
    grdServicos = new ui::DatasetGrid(this);
    grdServicos->setObjectName(QStringLiteral("grdServicos"));
    grdServicos->setSelected({QString::fromUtf8("CODSERVICO\t10\tCódigo")});
    grdServicos->setDataSource(&dtsServicos);
    campos->addWidget(grdServicos, 1);
    AreaCliente()->addLayout(campos, 1);
    resize(420, 420);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from COMPARTSM"), QStringLiteral("where CODIGO=:CHAVE")});
    edtCodigo->Loaded();
    edtDescricao->Loaded();
    edtTipo->Loaded();
    btnCancelar->setVisible(false);
    btnCancelar->setEnabled(false);
    // The master opens first because the service query depends on its CODIGO. qryServicos opens
    // under the same condition that gave it a connection.
    TabelaEdicao.open();
    if (ModuloDados)
        qryServicos.open();
    // This comes last because by now the controls exist and the datasets have been opened.
    Inicializar();
}

// Throwing here is how the deletion is refused. The services in SERVTIPOSUBCONJSM are not among
// the uses checked, so a compartment that has only those can still go.
void TEdicaoCompartimento::AntesDeExcluirRegistro()
{
    const QString codigo = TabelaEdicao.fieldByName(QStringLiteral("CODIGO")).asString();
    // Both values go in one arg call, so a "%2" inside the code would not be taken as a
    // placeholder. The message ends like "está em uso: planos de intervenção, subconjuntos".
    if (const QStringList usos = UsosDoCompartimento(codigo); !usos.isEmpty())
        throw EErro(QStringLiteral("O compartimento %1 não pode ser excluído porque está em uso: %2").arg(codigo.trimmed(), usos.join(QStringLiteral(", "))));
}

void TEdicaoCompartimento::ppiBuscarFotoClick()
{
    QFileDialog dialogo(this, QStringLiteral("Buscar imagem"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setNameFilters({QStringLiteral("Todas as imagens (*.bmp *.ico *.jpg *.jpeg *.gif *.png)"), QStringLiteral("Bitmaps (*.bmp)"),
                            QStringLiteral("Ícones (*.ico)"), QStringLiteral("JPEG (*.jpg *.jpeg)"), QStringLiteral("GIF (*.gif)")});
    if (ui::runModal(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    // Created after the dialog has closed, so it covers only the reading and conversion, and it
    // ends with the method on every exit, a throw included.
    TAmpulheta ampulheta;
    const QString arquivo = dialogo.selectedFiles().constFirst();
    // every type the dialog lists is read, by its content; a file that is none leaves the record as it was
    QImageReader leitor(arquivo);
    // The extension is not relied on: a JPEG named "foto.bmp" is still read as a JPEG.
    leitor.setDecideFormatFromContent(true);
    // One read gives one image, so an animated GIF contributes only its first frame.
    const QImage figura = leitor.read();
    if (figura.isNull())
        throw EErro(QStringLiteral("Arquivo não contém uma imagem: ") + arquivo);
    QByteArray bitmap;
    QBuffer saida(&bitmap);
    saida.open(QIODevice::WriteOnly);
    // The picture is encoded again in memory, so the field receives BMP data whatever the source
    // format was.
    figura.save(&saida, "BMP");
    // A field can be set only while its record is being edited. A record already in edit is used
    // as it is, an empty table gets a new one, and otherwise the current one enters edit.
    if (!TabelaEdicao.isEditing()) {
        if (TabelaEdicao.isEmpty())
            TabelaEdicao.append();
        else
            TabelaEdicao.edit();
    }
    // The record stays in edit with the new picture; nothing is written to the database by this
    // method.
    TabelaEdicao.fieldByName(QStringLiteral("IMAGEM")).setValue(bitmap);
}

void AbrirEdicaoCompartimento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoCompartimento(ui::mainWindow(), std::move(solicitante)));
}
