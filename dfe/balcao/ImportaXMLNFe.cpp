/*
 * Fetches the full XML of one note by its key, optionally saves it to disk, and hands it to the
 * import. The free functions do the work without widgets: check the key, send the acknowledgement,
 * query the note, write the file. The window collects branch, place, certificate, key and type,
 * and its button runs those steps in a fixed order, with the refusals that need no outside request
 * first. Errors travel as EErro, while answers of the service come back as message lines beside an
 * empty XML. The branch box drives the list of places, so a change of branch discards the chosen
 * place.
 */
#include "dfe/balcao/ImportaXMLNFe.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "dfe/distribuicao/ManifestacaoDFe.h"
#include "dfe/importacao/ImportacaoNFe.h"
#include "nfe/balcao/BalcaoDoLote.h"
#include "nfe/balcao/CertificadoDoBalcao.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/EventosDaNota.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/os/AtomicFile.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeZone>
#include <QVBoxLayout>

namespace dfe {

namespace {

// Expects the code in column 0 and the description in column 1: the description is shown and the
// code becomes the item's data, which the findData calls of the window look up.
void Combo(QComboBox *c, const QString &sql, const QString &filial)
{
    c->clear();
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    // The parameter is optional so that the same routine also serves the branch list, whose query
    // has no :Filial.
    if (db::Param *p = d.findParam(QStringLiteral("Filial")))
        p->setValue(filial);
    d.open();
    for (; !d.eof(); d.next())
        c->addItem(d.field(1).asString().trimmed(), d.field(0).asString().trimmed());
    // Qt selects the first item added to an empty combo; without this reset a branch or place
    // nobody picked would appear chosen.
    c->setCurrentIndex(-1);
}

} // namespace

// Returns the reason for refusing the key, or an empty string when it is accepted, so callers
// decide whether to throw. The database function computes the check digit from the first 43
// characters and the result is compared with the 44th: a key ending in 7 passes only if the
// function answers "7".
QString RecusaDaChaveNoBanco(db::Connection &empresa, const QString &chave)
{
    const QString c = chave.trimmed();
    if (c.size() != 44)
        return QStringLiteral("A Chave informada não possui 44 caracteres.");
    db::Dataset d(QStringLiteral("VerificaDigito"));
    d.setConnection(&empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select dbo.DacMod11NFe( :Chave ) as Dv"));
    d.paramByName(QStringLiteral("Chave")).setValue(c.left(43));
    d.open();
    // No row gives an empty digit, which the test below treats as a refusal.
    const QString dv = d.eof() ? QString() : d.field(0).asString().trimmed();
    // a key of other than digits has no digit of its own
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    if (dv.isEmpty() || dv != c.right(1) || !digitos.match(c).hasMatch())
        return QString::fromUtf8("A Chave informada não é válida.");
    return {};
}

// Returns the XML of the note, or an empty array with the reasons in mensagens when the service
// does not deliver it. What is wrong with the key or the branch is thrown before anything is sent.
// The acknowledgement comes first, then its mark in DFe, then the query, so a call that returns
// nothing may still have registered the event.
QByteArray BuscarXmlDaChave(db::Connection &empresa, const ServicoDFe &servico, const FilialDFe &filial, const QString &chave,
                            const QDateTime &agora, QStringList &mensagens)
{
    if (const QString recusa = RecusaDaChaveNoBanco(empresa, chave); !recusa.isEmpty())
        throw EErro(recusa);
    if (filial.Ambiente != 1 && filial.Ambiente != 2)
        throw EErro(QString::fromUtf8("O ambiente da NF-e da filial não é um número válido."));
    // a note fetched for a branch that has nowhere to enter it is not asked for
    if (!filial.TemLocal)
        throw EErro(QString::fromUtf8("A filial %1 não tem local de estoque cadastrado.").arg(filial.Filial));
    ContextoDFe contexto;
    contexto.Ambiente = filial.Ambiente;
    contexto.CNPJ = filial.CNPJ;
    contexto.cUF = filial.cUF;
    // only the acknowledgement goes out before the fetch: it can be followed by any other event
    const RespostaDFe ciencia =
        servico.EnviaManDest(contexto, chave, 1, nfe::DataHoraDoEvento(agora, QTimeZone::systemTimeZone()));
    // An event already registered counts as success, so a second attempt for the same key goes on
    // to the query instead of stopping here.
    if (ciencia.Codigo != codigo::EventoRegistrado && ciencia.Codigo != codigo::EventoJaRegistrado) {
        mensagens << ciencia.Mensagem;
        return {};
    }
    {
        // The mark is committed before the query starts, so it remains when the query fails. A key
        // with no row in DFe for this branch updates nothing and the fetch continues.
        db::Params p;
        p.add(db::Param(QStringLiteral("Filial"))).setValue(filial.Filial);
        p.add(db::Param(QStringLiteral("Chave"))).setValue(chave);
        db::TransactionGuard t(empresa);
        empresa.execute(QStringLiteral("update DFe set Ciencia = 'S' where Filial = :Filial and Chave = :Chave"), p);
        t.commit();
    }
    const RespostaDFe r = servico.ConsChNFe(contexto, chave);
    // Documents are considered only when the answer code means delivery; with any other code the
    // loop returns nothing, even if documents came along.
    const bool entregue = SentidoDe(r.Codigo) == SentidoDoCodigo::DocumentoEntregue;
    // The first document of a full-note type wins. A type starting with "resNFe" fails both prefix
    // tests, so a lone summary falls through to the messages below.
    for (const LinhaDistribuida &d : r.Documentos)
        if (entregue && (d.Tipo.startsWith(u"procNFe") || d.Tipo.startsWith(u"NFe")))
            return d.Xml;
    // The service's own text goes first and the advice, if there is one for the code, follows it.
    // Other codes leave this single line.
    mensagens << r.Mensagem;
    // a summary alone is no XML yet: the same advice as nothing found
    if (r.Codigo == codigo::ForaDoPrazo)
        mensagens << QString::fromUtf8(kMaisDe3Meses);
    else if (r.Codigo == codigo::NenhumDocumento || entregue)
        mensagens << QString::fromUtf8(kXmlNaoEncontrado);
    return {};
}

// Writes the XML and returns the full path of the file. A folder given by the caller wins; a blank
// one falls back to the folder stored for the branch. The folder must already exist, as it is not
// created here.
QString SalvarXmlDaChave(db::Connection &empresa, const FilialDFe &filial, const QString &pasta, const QString &chave, const QByteArray &xml)
{
    // the name is the key alone: nothing typed can lead the file out of the folder
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    if (!digitos.match(chave).hasMatch())
        throw EErro(QStringLiteral("A chave do documento não tem 44 dígitos: %1").arg(chave));
    QString destino = pasta.trimmed();
    if (destino.isEmpty()) {
        db::Dataset d(QStringLiteral("qryPastaDFe"));
        d.setConnection(&empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QString::fromUtf8("select [DiretórioDFe] from FILIAL where FILIAL = :Filial"));
        d.paramByName(QStringLiteral("Filial")).setValue(filial.Filial);
        d.open();
        // A branch without a row ends up like one with a blank folder, and the next test reports
        // both.
        destino = d.eof() ? QString() : d.field(0).value().toString().trimmed();
    }
    if (destino.isEmpty())
        throw EErro(QString::fromUtf8("A pasta dos documentos recebidos (DiretórioDFe) da filial %1 não está definida.").arg(filial.Filial));
    if (!QDir(destino).exists())
        throw EErro(QStringLiteral("A pasta %1 não existe.").arg(destino));
    // The key fixes the name, so saving the same note twice in one folder targets the same file.
    const QString caminho = QDir(destino).filePath(chave + QStringLiteral("-nfe.xml"));
    os::AtomicFile f(caminho);
    // The tests short-circuit: commit is reached only after the file opened and every byte was
    // written, so a partial write is reported instead of committed.
    if (!f.open() || f.write(xml) != xml.size() || !f.commit())
        throw EErro(QString::fromUtf8("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho) + QStringLiteral(": ") + f.failure());
    return caminho;
}

// The order matters: the widgets exist before the signals are connected, and the signals are
// connected before the caller's branch is set, because setting it must load the places.
// Customisation starts last, when the memories are registered and the fields filled.
TImportaXMLNFe1::TImportaXMLNFe1(QWidget *dono, const QString &filial, const QString &chave, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    // Checked first because the branch list further down already reads through ModuloDados.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    setObjectName(QStringLiteral("ImportaXMLNFe1"));
    // The window deletes itself when closed, so a pointer kept by a caller dangles after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Importação de NFe de Entrada"));
    auto *coluna = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    coluna->addLayout(g);
    edtFilial = new QLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaxLength(3);
    edtFilial->setMaximumWidth(60);
    cbxFilial = new QComboBox(this);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    auto *rf = new QLabel(QStringLiteral("Filial"), this);
    rf->setBuddy(edtFilial);
    g->addWidget(rf, 0, 0);
    g->addWidget(edtFilial, 0, 1);
    g->addWidget(cbxFilial, 0, 2);
    edtLocal = new QLineEdit(this);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    edtLocal->setMaximumWidth(60);
    cbxLocal = new QComboBox(this);
    cbxLocal->setObjectName(QStringLiteral("cbxLocal"));
    auto *rl = new QLabel(QStringLiteral("Local"), this);
    rl->setBuddy(edtLocal);
    g->addWidget(rl, 1, 0);
    g->addWidget(edtLocal, 1, 1);
    g->addWidget(cbxLocal, 1, 2);
    lblCertificado = nfe::LigacaoDoBalcao(this, "lblCertificado", QStringLiteral("Certificado digital"));
    lblCertificado->setToolTip(QStringLiteral("Selecionar Certificado Digital"));
    edtCertificado = new QLineEdit(this);
    edtCertificado->setObjectName(QStringLiteral("edtCertificado"));
    g->addWidget(lblCertificado, 2, 0);
    g->addWidget(edtCertificado, 2, 1, 1, 2);
    edtChave = new QLineEdit(this);
    edtChave->setObjectName(QStringLiteral("edtChave"));
    edtChave->setMaxLength(44);
    auto *rc = new QLabel(QStringLiteral("Chave NFe"), this);
    rc->setBuddy(edtChave);
    g->addWidget(rc, 3, 0);
    g->addWidget(edtChave, 3, 1, 1, 2);
    rdbTipo = new QGroupBox(QStringLiteral("Tipo a ser importado"), this);
    rdbTipo->setObjectName(QStringLiteral("rdbTipo"));
    grpTipo = new QButtonGroup(rdbTipo);
    auto *tipos = new QGridLayout(rdbTipo);
    int i = 0;
    // The button id is the item's position in TiposDaImportacao. That number is stored in the
    // memory, compared with 1 in rdbTipoClick and converted by TipoDaImportacaoDe, so reordering
    // the list affects all three. The grid fills by columns of two: item 3 lands in row 1, column
    // 1.
    for (const TipoDaImportacao &t : TiposDaImportacao()) {
        auto *r = new QRadioButton(QString::fromUtf8(t.Item), rdbTipo);
        grpTipo->addButton(r, i);
        tipos->addWidget(r, i % 2, i / 2);
        ++i;
    }
    // Without an initial choice checkedId would be -1 when the import is requested.
    grpTipo->button(0)->setChecked(true);
    g->addWidget(rdbTipo, 4, 0, 1, 3);
    edtAplicacao = new QComboBox(this);
    edtAplicacao->setObjectName(QStringLiteral("edtAplicacao"));
    edtAplicacao->setEditable(true);
    for (const char *a : AplicacoesDaImportacao())
        edtAplicacao->addItem(QString::fromUtf8(a));
    edtAplicacao->setCurrentIndex(0);
    auto *ra = new QLabel(QString::fromUtf8("Aplicação"), this);
    ra->setBuddy(edtAplicacao);
    g->addWidget(ra, 5, 0);
    g->addWidget(edtAplicacao, 5, 1, 1, 2);
    // the fetch's own result box and save option, out of sight here as the import shows its own
    // messages
    edtResultado = new QTextEdit(this);
    edtResultado->setObjectName(QStringLiteral("edtResultado"));
    edtResultado->setReadOnly(true);
    edtResultado->hide();
    cbxSalvarXml = new QCheckBox(QStringLiteral("Salvar XML"), this);
    cbxSalvarXml->setObjectName(QStringLiteral("cbxSalvarXml"));
    cbxSalvarXml->hide();
    // Starts disabled to match the unchecked save option; cbxSalvarXmlClick keeps the two in step.
    // Its text is used as the destination folder.
    edtNomedoArquivo = new QLineEdit(this);
    edtNomedoArquivo->setObjectName(QStringLiteral("edtNomedoArquivo"));
    edtNomedoArquivo->setEnabled(false);
    edtNomedoArquivo->hide();
    auto *botoes = new QHBoxLayout;
    coluna->addLayout(botoes);
    botoes->addStretch();
    btnBuscar = new QPushButton(QStringLiteral("Importar"), this);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnBuscar);
    botoes->addWidget(btnFechar);

    Combo(cbxFilial, QStringLiteral("select filial, descfil from FILIAL order by descfil"), {});
    // Qt does not support an exception leaving a slot, and btnBuscarClick reports its refusals by
    // throwing, so it is connected through this wrapper.
    const auto protegido = [this](const char *nome, auto &&f) { return Protegido(this, QString::fromLatin1(nome), std::forward<decltype(f)>(f)); };
    // The activated signal comes from a user's choice, not from setCurrentIndex, so the code box
    // and the combo can update each other without looping.
    connect(cbxFilial, &QComboBox::activated, this, [this](int i) { edtFilial->setText(cbxFilial->itemData(i).toString()); });
    // Unlike activated, textChanged also fires for setText, so a branch restored from memory or
    // given by the caller loads its places too. An unknown code makes findData return -1, which
    // leaves the combo empty.
    connect(edtFilial, &QLineEdit::textChanged, this, [this](const QString &t) {
        cbxFilial->setCurrentIndex(cbxFilial->findData(t.trimmed()));
        edtFilialChange();
    });
    connect(cbxLocal, &QComboBox::activated, this, [this](int i) { edtLocal->setText(cbxLocal->itemData(i).toString()); });
    connect(edtLocal, &QLineEdit::textChanged, this, [this](const QString &t) { cbxLocal->setCurrentIndex(cbxLocal->findData(t.trimmed())); });
    // A click emits idClicked but setChecked does not, hence the explicit rdbTipoClick calls after
    // the type is set by code.
    connect(grpTipo, &QButtonGroup::idClicked, this, [this](int) { rdbTipoClick(); });
    connect(lblCertificado, &QLabel::linkActivated, this, protegido("TImportaXMLNFe1::lblCertificadoClick", [this] { lblCertificadoClick(); }));
    connect(cbxSalvarXml, &QCheckBox::toggled, this, [this] { cbxSalvarXmlClick(); });
    connect(btnBuscar, &QPushButton::clicked, this, protegido("TImportaXMLNFe1::btnBuscarClick", [this] { btnBuscarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });

    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    // The branch is registered ahead of the place: setting the branch clears the place through
    // edtFilialChange, so a place filled in earlier would be lost.
    for (QLineEdit *e : {edtCertificado, edtFilial, edtChave, edtLocal, edtNomedoArquivo})
        MemoriaLocal.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &t) { e->setText(t); });
    MemoriaLocal.addText(QStringLiteral("cbxSalvarXml.Checked"), [this] { return cbxSalvarXml->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                         [this](const QString &t) { cbxSalvarXml->setChecked(t.trimmed() == u"1"); });
    MemoriaLocal.addText(QStringLiteral("rdbTipo.ItemIndex"), [this] { return QString::number(grpTipo->checkedId()); },
                         [this](const QString &t) {
                             bool ok = false;
                             // The ok flag matters because toInt returns 0 for unreadable text,
                             // and 0 is the id of the first type. An id with no button is ignored
                             // as well.
                             if (QAbstractButton *b = grpTipo->button(t.toInt(&ok)); ok && b)
                                 b->setChecked(true);
                         });
    MemoriaLocal.addText(QStringLiteral("edtAplicacao.ItemIndex"), [this] { return QString::number(edtAplicacao->currentIndex()); },
                         [this](const QString &t) {
                             bool ok = false;
                             const int i = t.toInt(&ok);
                             // The stored index must still fit the list: with 3 items, a stored 3
                             // or -1 keeps the current choice.
                             if (ok && i >= 0 && i < edtAplicacao->count())
                                 edtAplicacao->setCurrentIndex(i);
                         });
    if (!chave.isEmpty())
        edtChave->setText(chave);
    if (!filial.isEmpty())
        edtFilial->setText(filial);
    rdbTipoClick();
    InicializarCustomizacao();
}

// The key and branch are read before the restore, which overwrites the boxes, and put back
// afterwards. Putting back the same branch emits no textChanged, so the restored place survives; a
// different branch reloads the places and clears it. For example, with "001" stored, a caller's
// "001" keeps the place and "002" drops it.
void TImportaXMLNFe1::RestaurarMemorias()
{
    const QString chave = edtChave->text(), filial = edtFilial->text();
    TJanela::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
    // a key or branch given by the caller wins over the stored ones
    if (!chave.isEmpty())
        edtChave->setText(chave);
    if (!filial.isEmpty())
        edtFilial->setText(filial);
    rdbTipoClick();
}

void TImportaXMLNFe1::GravarMemorias()
{
    TJanela::GravarMemorias();
    // The same form name must be set here and in RestaurarMemorias, or the values would be saved
    // under one name and looked up under another.
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

// A place belongs to one branch, so the list is reloaded and the typed code dropped. Clearing the
// box in turn leaves the combo without a selection.
void TImportaXMLNFe1::edtFilialChange()
{
    Combo(cbxLocal, QStringLiteral("select LOCAL, DESCLOC from LOCAL where FILIAL = :Filial order by DESCLOC"), edtFilial->text().trimmed());
    edtLocal->clear();
}

// The type with id 1 takes no application. The combo's text stays in place while disabled, and
// btnBuscarClick relies on the enabled state to leave it out of the request.
void TImportaXMLNFe1::rdbTipoClick() { edtAplicacao->setEnabled(grpTipo->checkedId() != 1); }

void TImportaXMLNFe1::cbxSalvarXmlClick() { edtNomedoArquivo->setEnabled(cbxSalvarXml->isChecked()); }

// The certificate registered for the branch is read from the administrative connection and passed
// on with the text in the box, blank when the branch has no row.
void TImportaXMLNFe1::lblCertificadoClick()
{
    edtResultado->clear();
    db::Dataset f;
    f.setConnection(&ModuloDados->EmpresaAdm);
    f.setLockType(db::LockType::ReadOnly);
    f.setSql(QStringLiteral("select CertificadoDigital from FILIAL where FILIAL = :Filial"));
    f.paramByName(QStringLiteral("Filial")).setValue(edtFilial->text().trimmed());
    f.open();
    const nfe::EscolhaDoCertificado e =
        nfe::EscolherCertificadoDaFilial(ModuloDados->Empresa, edtFilial->text(), f.eof() ? QString() : f.field(0).asString(),
                                         edtCertificado->text());
    edtResultado->append(e.Linha);
    // Without a holder's name the box keeps what it had, and just the result line tells what
    // happened.
    if (!e.Titular.isEmpty())
        edtCertificado->setText(e.Titular);
}

// Everything that can be refused from local data is tested before BuscarXmlDaChave, because the
// acknowledgement it sends is registered outside this database. Each refusal throws, which leaves
// the typed key in its box for correction.
void TImportaXMLNFe1::btnBuscarClick()
{
    const QString chave = edtChave->text().trimmed();
    if (chave.isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar a chave."));
    if (const QString recusa = RecusaDaChaveNoBanco(ModuloDados->Empresa, chave); !recusa.isEmpty())
        throw EErro(recusa);
    const FilialDFe filial = LerFilialDFe(ModuloDados->Empresa, edtFilial->text().trimmed());
    if (!filial.Encontrada)
        throw EErro(QStringLiteral("É preciso informar a filial"));
    // A note already entered stops here, so no event is sent for it.
    if (const QString recusa = RecusaDaNFeJaImportada(ModuloDados->Empresa, chave); !recusa.isEmpty())
        throw EErro(recusa);
    // the import needs a place: refused before the acknowledgement and the fetch go out
    if (edtLocal->text().trimmed().isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar o local."));
    QByteArray xml;
    {
        // Tied to this block, so it is gone before ImportarNFe starts with this window as its
        // parent.
        TAmpulheta ampulheta;
        db::Dataset f;
        f.setConnection(&ModuloDados->EmpresaAdm);
        f.setLockType(db::LockType::ReadOnly);
        f.setSql(QStringLiteral("select CertificadoDigital from FILIAL where FILIAL = :Filial"));
        f.paramByName(QStringLiteral("Filial")).setValue(filial.Filial);
        f.open();
        const QString arquivo = f.eof() ? QString() : f.field(0).asString().trimmed();
        // The password is read only when the branch has a certificate file; otherwise the
        // component is built without a certificate.
        const ServicoDFe servico = arquivo.isEmpty() ? ServicoDFe()
                                                     : ServicoDFe(nfe::CertificadoDigital::DoArquivo(
                                                           arquivo, LerSegredoDaFilial(ModuloDados->Empresa, filial.Filial, QStringLiteral("SenhaCertificado"))));
        QStringList mensagens;
        edtResultado->clear();
        xml = BuscarXmlDaChave(ModuloDados->Empresa, servico, filial, chave, ModuloDados->ObterDataHoraServidor(), mensagens);
        for (const QString &m : mensagens)
            edtResultado->append(m);
        // The messages are already in the hidden result box, so the error repeats them where the
        // user can see them. Throwing here also keeps an empty XML from being saved or imported.
        if (xml.isEmpty())
            throw EErro(mensagens.join(u'\n'));
        edtResultado->append(QString::fromUtf8(xml));
        // Saving comes before the import, so a folder that does not exist stops the operation with
        // nothing imported. A blank box uses the branch's folder.
        if (cbxSalvarXml->isChecked())
            SalvarXmlDaChave(ModuloDados->Empresa, filial, edtNomedoArquivo->text(), chave, xml);
    }
    PedidoDaImportacao p;
    p.Filial = filial;
    p.Local = edtLocal->text().trimmed();
    p.Chave = chave;
    p.Tipo = TipoDaImportacaoDe(grpTipo->checkedId());
    p.Aplicacao = edtAplicacao->isEnabled() ? edtAplicacao->currentText() : QString();
    p.Xml = xml;
    p.ItensDeContasAPagar = true;
    // The key is cleared once a document number comes back; with Numint 0 it stays, so the user
    // can try again without retyping it.
    if (ImportarNFe(this, p).Numint >= 1)
        edtChave->clear();
}

void AbrirImportaXMLNFe1(std::unique_ptr<TSolicitante> solicitante)
{
    // No delete is needed, as the window frees itself on closing. With branch and key empty, the
    // values restored from memory are the ones that stay.
    MostrarForm(new TImportaXMLNFe1(ui::mainWindow(), {}, {}, std::move(solicitante)));
}

} // namespace dfe
