#include "Repositorio/forms/imagens/ImagemVinculo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/forms/imagens/Imagens.h"
#include "Repositorio/forms/imagens/JanelaDeImagem_p.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Parametro(const char *nome)
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return {};
    db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromLatin1(nome));
    return f ? f->asString().trimmed() : QString();
}

QByteArray Resumo(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

// The hash of a file's bytes; empty when it cannot be read.
QByteArray ResumoDoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// "nome.pdf" -> "nome (2).pdf" for n = 2, ...
QString Numerado(const QString &nome, int n)
{
    if (n <= 1)
        return nome;
    const qsizetype ponto = nome.lastIndexOf(u'.');
    const QString base = ponto > 0 ? nome.left(ponto) : nome;
    const QString extensao = ponto > 0 ? nome.mid(ponto) : QString();
    return base + QStringLiteral(" (") + QString::number(n) + u')' + extensao;
}

QString Nativo(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

}

std::function<QString(QWidget *)> &TImagemVinculo::dlgArquivo()
{
    static std::function<QString(QWidget *)> dialogo = [](QWidget *dono) {
        return QFileDialog::getOpenFileName(dono, QStringLiteral("Busca arquivo de imagem"), QString(),
                                            QStringLiteral("PDF (*.PDF *.pdf)"));
    };
    return dialogo;
}

std::function<bool(const QString &)> &TImagemVinculo::AbrirArquivo()
{
    static std::function<bool(const QString &)> abrir = [](const QString &arquivo) { return AbrirComOSistema(arquivo); };
    return abrir;
}

TImagemVinculo::TImagemVinculo(db::Field &campo, const QString &local, const QString &fornecedor, const QString &codigo,
                               const QString &numero, const QString &serie, const QDate &data, bool somenteLeitura,
                               QWidget *dono)
    : QDialog(dono), campo_(campo), somenteLeitura_(somenteLeitura)
{
    setObjectName(QStringLiteral("ImagemVinculo"));
    setWindowTitle(QStringLiteral("Vínculo de imagem do documento"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The parts come from the document; none of them may turn the name into a path.
    nomeArquivo_ = imagens::NomeDeArquivoSeguro(numero + u'-' + codigo + u'-' + serie + QStringLiteral(" - ") + local
                                                + QStringLiteral(" - ") + fornecedor + QStringLiteral(".pdf"));
    if (data.isValid()) {
        mes_ = QString::number(data.month());
        ano_ = QString::number(data.year());
    }
    raizPadrao_ = Parametro("CaminhoPadraoImagens");
    raizBackup_ = Parametro("CaminhoBackupImagens");

    lblArquivo = new QLabel(QStringLiteral("Arquivo a ser vinculado"), this);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    edtArquivo = new QLineEdit(this);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    lblArquivo->setBuddy(edtArquivo);
    btnBuscarArquivo = new QToolButton(this);
    btnBuscarArquivo->setObjectName(QStringLiteral("btnBuscarArquivo"));
    btnBuscarArquivo->setText(QStringLiteral("..."));
    lblAviso = new QLabel(QStringLiteral("A exclusão do arquivo na origem não desfará o vínculo, mas impedirá abrir o arquivo."), this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAbrir = new QPushButton(QStringLiteral("Abrir arquivo"), this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    for (QPushButton *b : {btnCancelar, btnOK, btnAbrir})
        b->setAutoDefault(false);

    auto *linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(edtArquivo, 1);
    linhaArquivo->addWidget(btnBuscarArquivo);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAbrir);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblArquivo);
    layout->addLayout(linhaArquivo);
    layout->addWidget(lblAviso);
    layout->addLayout(botoes);

    connect(btnBuscarArquivo, &QToolButton::clicked, this, [this] {
        const QString arquivo = dlgArquivo() ? dlgArquivo()(this) : QString();
        if (!arquivo.isEmpty())
            edtArquivo->setText(QDir::toNativeSeparators(arquivo));
    });
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TImagemVinculo::btnOKClick"), [this] { btnOKClick(); }));
    connect(btnAbrir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TImagemVinculo::btnAbrirClick"), [this] { btnAbrirClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });

    const QString atual = campo_.asString();
    edtArquivo->setText(atual);
    btnAbrir->setEnabled(!atual.isEmpty());
    edtArquivo->setEnabled(!somenteLeitura_);
    btnBuscarArquivo->setEnabled(!somenteLeitura_);
    btnOK->setVisible(!somenteLeitura_);

    resize(480, 150);
    imagens::CentralizarNaPrincipal(this);
    imagens::PrepararMemoria(this, Memoria);
    Memoria.restore();
}

TImagemVinculo::~TImagemVinculo() = default;

QString TImagemVinculo::PastaPadrao() const
{
    return raizPadrao_.isEmpty() || ano_.isEmpty() ? QString() : QDir(raizPadrao_).filePath(ano_ + u'/' + mes_);
}

QString TImagemVinculo::PastaBackup() const
{
    return raizBackup_.isEmpty() || ano_.isEmpty() ? QString() : QDir(raizBackup_).filePath(ano_ + u'/' + mes_);
}

void TImagemVinculo::btnOKClick()
{
    if (somenteLeitura_)
        return;
    const QString texto = RemoverAspas(edtArquivo->text().trimmed()).trimmed();
    if (texto.isEmpty()) {
        campo_.clear();
    } else if (texto.contains(u'/') || texto.contains(u'\\')) {
        TAmpulheta ampulheta;
        campo_.setValue(Copiar(texto));
    }
    // a name without a folder is the one already stored
    done(int(ui::ModalResult::Ok));
}

QString TImagemVinculo::Copiar(const QString &origem)
{
    if (raizPadrao_.isEmpty())
        throw EErro(QStringLiteral("A pasta padrão das imagens não está informada nos parâmetros da empresa."));
    if (raizBackup_.isEmpty())
        throw EErro(QStringLiteral("A pasta backup das imagens não está informada nos parâmetros da empresa."));
    if (ano_.isEmpty())
        throw EErro(QStringLiteral("A data do documento não está informada."));
    if (nomeArquivo_.isEmpty())
        throw EErro(QStringLiteral("Não foi possível montar o nome do arquivo do documento."));

    const QFileInfo info(origem);
    if (!info.isFile())
        throw EErro(QStringLiteral("Arquivo ") + Nativo(origem) + QStringLiteral(" não encontrado."));
    QFile fonte(origem);
    if (!fonte.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(Nativo(origem)));
    const QByteArray bytes = fonte.readAll();
    fonte.close();
    const QByteArray resumo = Resumo(bytes);

    const QStringList pastas{PastaPadrao(), PastaBackup()};
    for (const QString &pasta : {PastaBackup(), PastaPadrao()})
        if (!QDir().mkpath(pasta))
            throw EErro(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(Nativo(pasta)));

    // A file already there belongs to another document unless this document links that name
    // or it holds these very bytes; such a file is kept and the copy takes the next free name.
    const QString proprio = campo_.asString();
    QString nome;
    for (int n = 1; n <= 999 && nome.isEmpty(); ++n) {
        const QString candidato = Numerado(nomeArquivo_, n);
        bool livre = true;
        for (const QString &pasta : pastas) {
            const QString destino = QDir(pasta).filePath(candidato);
            if (QFileInfo::exists(destino) && candidato != proprio && ResumoDoArquivo(destino) != resumo)
                livre = false;
        }
        if (livre)
            nome = candidato;
    }
    if (nome.isEmpty())
        throw EErro(QStringLiteral("Não há nome livre para o arquivo \"%1\".").arg(nomeArquivo_));

    QStringList criados;
    auto desfazer = [&criados] {
        for (const QString &c : criados)
            QFile::remove(c);
    };
    for (const QString &pasta : pastas) {
        const QString destino = QDir(pasta).filePath(nome);
        if (QFileInfo(destino).absolutePath() != QFileInfo(pasta).absoluteFilePath()) {
            desfazer();
            throw EErro(QStringLiteral("Nome de arquivo inválido: \"%1\".").arg(nome));
        }
        const bool existia = QFileInfo::exists(destino);
        if (existia && ResumoDoArquivo(destino) == resumo)
            continue;
        QSaveFile saida(destino);
        const bool gravou = saida.open(QIODevice::WriteOnly) && saida.write(bytes) == bytes.size() && saida.commit();
        if (gravou && !existia)
            criados.append(destino);
        if (!gravou || ResumoDoArquivo(destino) != resumo) {
            desfazer();
            throw EErro(QStringLiteral("Não foi possível copiar o arquivo para \"%1\".").arg(Nativo(destino)));
        }
    }
    return nome;
}

QString TImagemVinculo::LocalizarArquivo() const
{
    const QString nome = campo_.asString();
    // The stored name is only ever a name inside the folders.
    if (nome.isEmpty() || imagens::NomeDeArquivoSeguro(nome) != nome || nome == QStringLiteral(".."))
        throw EErro(QStringLiteral("Nome de arquivo inválido: \"%1\".").arg(nome));
    QStringList candidatos;
    for (const QString &pasta : {PastaPadrao(), PastaBackup(), raizPadrao_, raizBackup_})
        if (!pasta.isEmpty())
            candidatos.append(QDir(pasta).filePath(nome));
    for (const QString &c : candidatos)
        if (QFileInfo(c).isFile())
            return c;
    // Without the document's date the file may still be in any year and month.
    if (ano_.isEmpty())
        for (const QString &raiz : {raizPadrao_, raizBackup_}) {
            if (raiz.isEmpty())
                continue;
            const QDir r(raiz);
            for (const QString &ano : r.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                for (const QString &mes : QDir(r.filePath(ano)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                    const QString c = r.filePath(ano + u'/' + mes + u'/' + nome);
                    if (QFileInfo(c).isFile())
                        return c;
                }
        }
    throw EErro(QStringLiteral("Arquivo ") + Nativo(QDir(raizPadrao_).filePath(nome)) + QStringLiteral(" não encontrado."));
}

void TImagemVinculo::btnAbrirClick()
{
    if (campo_.isNull())
        return;
    const QString arquivo = LocalizarArquivo();
    if (AbrirArquivo())
        AbrirArquivo()(arquivo);
}

void TImagemVinculo::done(int resultado)
{
    imagens::GravarMemoria(Memoria);
    QDialog::done(resultado);
}

void VincularImagemAoDocumento(db::Field &campo, const QString &local, const QString &fornecedor, const QString &codigo,
                               const QString &numero, const QString &serie, const QDate &data, bool somenteLeitura)
{
    auto janela = std::make_unique<TImagemVinculo>(campo, local, fornecedor, codigo, numero, serie, data, somenteLeitura,
                                                   ui::mainWindow());
    ui::runModal(janela.get());
}
