<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name></name>
    <message>
        <source>direction</source>
        <translation>ltr</translation>
    </message>
</context>
<context>
    <name>Browser</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Copy Link</translation>
    </message>
    <message>
        <source>No Browser.</source>
        <translation>No program on this computer could open the link. Copy it into your web browser:</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>DB %1 Error.</source>
        <translation>Database error %1.</translation>
    </message>
    <message>
        <source>Reset APP</source>
        <translation>Reset the Program</translation>
    </message>
    <message>
        <source>Understand</source>
        <translation>I Understand</translation>
    </message>
    <message>
        <source>Rate Computation.</source>
        <translation>A faster playback speed takes more processing in proportion: on a device with a slow processor, playback may stutter.</translation>
    </message>
    <message>
        <source>Exam Active.</source>
        <translation>The exam is not over.</translation>
    </message>
    <message>
        <source>Disk Full.</source>
        <translation>The disk is full. Your viewing record and position are kept while the player stays open and saved as soon as there is room: free up some space on the disk.</translation>
    </message>
    <message>
        <source>Note Not Stored: %1</source>
        <translation>The note could not be stored: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Loop Too Short: its end must lie at least one frame after its start.</source>
        <translation>Loop Too Short: its end must lie at least one frame after its start.</translation>
    </message>
    <message>
        <source>Link Item Missing.</source>
        <translation>This course no longer has the item the link points to. The course is open: choose the item from its list.</translation>
    </message>
</context>
<context>
    <name>WDialog</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>WHead</name>
    <message>
        <source>Always on Top</source>
        <translation>Always on Top</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Normalize</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>WMain</name>
    <message>
        <source>Toggle Sidebar</source>
        <translation>Show or Hide the Side Panel</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Player</translation>
    </message>
</context>
<context>
    <name>WFoot</name>
    <message>
        <source>Play/Pause</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>Open Sidebar</source>
        <translation>Open the Side Panel</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>The parts already watched are marked under the bar.</source>
        <translation>The parts already watched are marked under the bar.</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Add Note</translation>
    </message>
    <message>
        <source>Speed Up Silence</source>
        <translation>Speed Up Silence</translation>
    </message>
    <message>
        <source>%1 saved</source>
        <translation>%1 saved</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Captions</translation>
    </message>
    <message>
        <source>The menu key or a right click chooses the language and the size.</source>
        <translation>The menu key or a right click chooses the language and the size.</translation>
    </message>
</context>
<context>
    <name>WGain</name>
    <message>
        <source>Mute/Unmute</source>
        <translation>Mute/Unmute</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>MLoad</name>
    <message>
        <source>Network Help</source>
        <translation>Network Help</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>Fetcher</name>
    <message>
        <source>Error %1 while downloading from %2</source>
        <translation>Error %1 while downloading from %2</translation>
    </message>
</context>
<context>
    <name>WMedia</name>
    <message>
        <source>Add to Download List</source>
        <translation>Add to Download List</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>Delete File</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Delete %1 File?</source>
        <translation>Do you want to delete the file of %1?</translation>
    </message>
    <message>
        <source>Download Segment</source>
        <translation>Download Segment</translation>
    </message>
    <message>
        <source>Download Course</source>
        <translation>Download Course</translation>
    </message>
</context>
<context>
    <name>WPane</name>
    <message>
        <source>Back to Courses</source>
        <translation>Back to Courses</translation>
    </message>
</context>
<context>
    <name>WSPane</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Close Search</source>
        <translation>Close Search</translation>
    </message>
</context>
<context>
    <name>SCourses</name>
    <message>
        <source>Courses List</source>
        <translation>Courses List</translation>
    </message>
    <message>
        <source>Scheduled Downloads</source>
        <translation>Scheduled Downloads</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Add Course</source>
        <translation>Add Course</translation>
    </message>
</context>
<context>
    <name>WCourse</name>
    <message>
        <source>Support Page</source>
        <translation>Package Support Page</translation>
    </message>
    <message>
        <source>Download Page</source>
        <translation>Download Page</translation>
    </message>
    <message>
        <source>Show Storage Location</source>
        <translation>Show Storage Location</translation>
    </message>
    <message>
        <source>Change Storage Location</source>
        <translation>Change Storage Location</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Delete Files</translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation>Delete Course</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>Choose New Location</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Delete %1 Files?</source>
        <translation>Do you want to delete the files of %1?</translation>
    </message>
    <message>
        <source>Delete %1 Course?</source>
        <translation>Deleting the course does not delete its files. Do you want to delete %1?</translation>
    </message>
    <message>
        <source>Export Notes</source>
        <translation>Export Notes</translation>
    </message>
    <message>
        <source>Copy Notes</source>
        <translation>Copy Notes</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>Markdown (*.md)</translation>
    </message>
    <message>
        <source>Notes Not Written: %1</source>
        <translation>The notes could not be written: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message numerus="yes">
        <source>%n review card(s) due today</source>
        <translation><numerusform>%n review card due today</numerusform><numerusform>%n review cards due today</numerusform></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>Notes Written: %1</source>
        <translation>The notes were saved to %1</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Storage</translation>
    </message>
</context>
<context>
    <name>SDownloads</name>
    <message>
        <source>Download List</source>
        <translation>Download List</translation>
    </message>
    <message>
        <source>Reset Errors</source>
        <translation>Reset Errors</translation>
    </message>
    <message>
        <source>Pause/Download</source>
        <translation>Pause/Download</translation>
    </message>
    <message>
        <source>Downloads Help</source>
        <translation>Download Help</translation>
    </message>
    <message>
        <source>Downloads Empty.</source>
        <translation>&lt;div style="margin-bottom:2px"&gt;&lt;b&gt;No file has been added to the download list.&lt;/b&gt;&lt;/div&gt;
&lt;div&gt;To add a file to the download list, right-click on it and select Add to Download List.&lt;/div&gt;</translation>
    </message>
    <message>
        <source>Downloads Off.</source>
        <translation>&lt;div style="margin-bottom:2px"&gt;&lt;b&gt;Scheduled download is disabled.&lt;/b&gt;&lt;/div&gt;
&lt;div&gt;To activate the scheduled download, set the start and end time of the download in the program settings.&lt;/div&gt;</translation>
    </message>
    <message>
        <source>Downloading course files in the night window</source>
        <translation>Downloading course files in the night window</translation>
    </message>
    <message>
        <source>Night downloads finished</source>
        <translation>Night downloads finished</translation>
    </message>
    <message>
        <source>Night downloads stopped on an error</source>
        <translation>Night downloads stopped on an error</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) downloaded.</source>
        <translation>
            <numerusform>%n file downloaded.</numerusform>
            <numerusform>%n files downloaded.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) failed: see the download list.</source>
        <translation>
            <numerusform>%n file failed: see the download list.</numerusform>
            <numerusform>%n files failed: see the download list.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WDownload</name>
    <message>
        <source>Delete</source>
        <translation>Remove from the Download List</translation>
    </message>
    <message>
        <source>File Space.</source>
        <translation>There was not enough disk space to save the file.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>Error %1 occurred while opening the file.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>Error %1 occurred while writing the file.</translation>
    </message>
    <message>
        <source>DL Expired.</source>
        <translation>Downloads are limited for this account. Contact support for more information.</translation>
    </message>
    <message>
        <source>DL Limited.</source>
        <translation>This item cannot be downloaded: its prerequisite exam may not be passed or an instalment may be unpaid. Contact support for more information.</translation>
    </message>
    <message>
        <source>DL Host Not Found.</source>
        <translation>The download host could not be found. Trying again shortly.</translation>
    </message>
    <message>
        <source>DL Connection Refused.</source>
        <translation>The download host refused the connection. Trying again shortly.</translation>
    </message>
    <message>
        <source>DL TLS Refused.</source>
        <translation>The secure connection to the download host was refused. Trying again shortly.</translation>
    </message>
    <message>
        <source>DL No Answer.</source>
        <translation>The download host did not answer. Trying again shortly.</translation>
    </message>
    <message>
        <source>DL Network %1.</source>
        <translation>Network error %1 while downloading. Trying again shortly.</translation>
    </message>
    <message>
        <source>DL Wrong Answer.</source>
        <translation>The download host sent a wrong answer, which was discarded. Trying again shortly.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 left</translation>
    </message>
</context>
<context>
    <name>MExam</name>
    <message>
        <source>Exam Passed</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>Exam Prerequisite</source>
        <translation>prerequisite of the following items</translation>
    </message>
    <message>
        <source>Exam Mark %1</source>
        <translation>minimum percentage correct: %1</translation>
    </message>
    <message>
        <source>Exam Retake %1</source>
        <translation>retake after %1</translation>
    </message>
    <message>
        <source>Exam Server Failed.</source>
        <translation>› The server could not be reached.</translation>
    </message>
    <message>
        <source>Exam Time Up.</source>
        <translation>› The time for the exam is up.</translation>
    </message>
    <message>
        <source>Exam Mark Reached.</source>
        <translation>You reached the pass mark.</translation>
    </message>
    <message>
        <source>Exam Mark Missed.</source>
        <translation>You did not reach the pass mark.</translation>
    </message>
    <message>
        <source>Exam Wait %1</source>
        <translation>› Retake in %1</translation>
    </message>
    <message>
        <source>End Exam</source>
        <translation>End exam</translation>
    </message>
    <message>
        <source>Start Exam</source>
        <translation>Start exam</translation>
    </message>
    <message numerus="yes">
        <source>Exam Duration %n</source>
        <translation><numerusform>duration: %n minute</numerusform><numerusform>duration: %n minutes</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>Exam Result %1 of %n</source>
        <translation><numerusform>You answered %1 of %n question correctly. </numerusform><numerusform>You answered %1 of %n questions correctly. </numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation><numerusform>%n minute</numerusform><numerusform>%n minutes</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation><numerusform>%n hour</numerusform><numerusform>%n hours</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation><numerusform>%n day</numerusform><numerusform>%n days</numerusform></translation>
    </message>
</context>
<context>
    <name>MError</name>
    <message>
        <source>Redownload</source>
        <translation>Redownload</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Go to Exam</source>
        <translation>Go to Exam</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Package Support</translation>
    </message>
    <message>
        <source>Err Help</source>
        <translation>Error Help</translation>
    </message>
    <message>
        <source>Net Help</source>
        <translation>Network Error Help</translation>
    </message>
    <message>
        <source>App DL</source>
        <translation>Download New Version</translation>
    </message>
    <message>
        <source>App UpNew.</source>
        <translation>A new version of the program is available.</translation>
    </message>
    <message>
        <source>App UpReq.</source>
        <translation>This version of the program is no longer supported. Please download and install the new version.</translation>
    </message>
    <message>
        <source>App Net %1.</source>
        <translation>Network error %1 occurred while connecting to the server.</translation>
    </message>
    <message>
        <source>App Aduio %1.</source>
        <translation>Error %1 occurred while playing the sound.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>Error %1 occurred while opening the file.</translation>
    </message>
    <message>
        <source>File Read %1.</source>
        <translation>Error %1 occurred while reading the file.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>Error %1 occurred while writing the file.</translation>
    </message>
    <message>
        <source>File Space %1 &lt; %2.</source>
        <translation>Free up at least %2 MB of space on drive %1.</translation>
    </message>
    <message>
        <source>File Parse.</source>
        <translation>An error occurred while processing the file. If it happens again, delete the file and download it again.</translation>
    </message>
    <message>
        <source>Net Update %1.</source>
        <translation>Network error %1 occurred while updating the course. You can still use it offline, but its contents may be out of date.</translation>
    </message>
    <message>
        <source>DL Unknown.</source>
        <translation>This file has not been uploaded yet, or the publisher has removed it from the server.</translation>
    </message>
    <message>
        <source>DL UpReq.</source>
        <translation>This file requires a newer version of the app to be played.</translation>
    </message>
    <message>
        <source>DL Incomplete.</source>
        <translation>This file is not completely uploaded yet.</translation>
    </message>
    <message>
        <source>DL Expired.</source>
        <translation>Downloads are limited for this account. Contact support for more information.</translation>
    </message>
    <message>
        <source>DL Limited.</source>
        <translation>This item cannot be opened: its prerequisite exam may not be passed or an instalment may be unpaid. Contact support for more information.</translation>
    </message>
    <message>
        <source>Unknown Error %1-%2.</source>
        <translation>Unknown error %1-%2 occurred.</translation>
    </message>
    <message>
        <source>App Play %1.</source>
        <translation>Error %1 occurred while playing the file.</translation>
    </message>
    <message>
        <source>App Exam %1.</source>
        <translation>Pass the exam “%1” first: it unlocks this part of the course.</translation>
    </message>
</context>
<context>
    <name>SSettings</name>
    <message>
        <source>Fetch Next Lessons Each Night</source>
        <translation>Fetch Next Lessons Each Night</translation>
    </message>
    <message>
        <source>Storage Budget</source>
        <translation>Storage Budget</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>Lessons Ahead</source>
        <translation>Lessons Ahead</translation>
    </message>
    <message>
        <source>Free Room from Finished Lessons</source>
        <translation>Free Room from Finished Lessons</translation>
    </message>
    <message>
        <source>Ahead Note.</source>
        <translation>When the night window opens, the next lessons of each course you played in the last two weeks join the download list, never past an exam you have not passed, while all course files together stay within the budget. Freeing room removes lessons you finished over a week ago, never one with notes.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Settings Help</source>
        <translation>Settings Help</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Continue Playback</source>
        <translation>Continue Each Video Where It Stopped</translation>
    </message>
    <message>
        <source>Pause on Focus Lost</source>
        <translation>Pause and Resume on Window Focus</translation>
    </message>
    <message>
        <source>Night Download</source>
        <translation>Night Download</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Till</source>
        <translation>Till</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Dl Warn.</source>
        <translation>The program must be open during these hours.</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>Network Settings</translation>
    </message>
    <message>
        <source>Download Low Complexity File</source>
        <translation>Download Low Complexity File</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Video Settings</translation>
    </message>
    <message>
        <source>Render Video Using GPU</source>
        <translation>Render Video Using GPU</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Audio Settings</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Sample Type</source>
        <translation>Sample Type</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Sample Rate</translation>
    </message>
    <message>
        <source>Mono Audio</source>
        <translation>Mono Audio</translation>
    </message>
    <message>
        <source>Amplify Audio</source>
        <translation>Amplify Audio</translation>
    </message>
    <message>
        <source>Reset Database</source>
        <translation>Reset Application Database</translation>
    </message>
    <message>
        <source>Reset Database?</source>
        <translation>Resetting the program removes every course from your library, but it does not delete their files. Do you want to reset the program?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Language Change Restart.</source>
        <translation>The new language is used once the program restarts.</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Buffer %1MB</source>
        <translation>Buffer %1 MB</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Default Output Device</source>
        <translation>Default Output Device</translation>
    </message>
    <message>
        <source>Speed Up Silence</source>
        <translation>Speed Up Silence</translation>
    </message>
    <message>
        <source>Daily Review Reminder</source>
        <translation>Daily Review Reminder</translation>
    </message>
    <message>
        <source>Automatic (2 GB or 5 %)</source>
        <translation>Automatic (2 GB or 5 %)</translation>
    </message>
    <message>
        <source>Keep Free</source>
        <translation>Keep Free</translation>
    </message>
    <message>
        <source>Play the Next Item Automatically</source>
        <translation>Play the next item automatically</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>DbErr.</source>
        <translation>The program database could not be opened.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Old DB Kept.</source>
        <translation>The courses of the previous version could not be copied. They will be copied at the next start.</translation>
    </message>
    <message>
        <source>Close APP</source>
        <translation>Close the Program</translation>
    </message>
</context>
<context>
    <name>WAddCourse</name>
    <message>
        <source>Add Course</source>
        <translation>Add Course</translation>
    </message>
    <message>
        <source>Course Key</source>
        <translation>Course key (or the link you were given)</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Storage Location</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>Choose New Location</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Open Course</source>
        <translation>Open the Course</translation>
    </message>
    <message>
        <source>Course Known.</source>
        <translation>This course is already in your library.</translation>
    </message>
    <message>
        <source>Course Lookup.</source>
        <translation>Asking the course service about this key…</translation>
    </message>
    <message>
        <source>Course Unknown.</source>
        <translation>No course has this key. Check the key and try again.</translation>
    </message>
</context>
<context>
    <name>CourseKey</name>
    <message>
        <source>Course Key Invalid.</source>
        <translation>This is not a course key. A course key is two groups of 24 letters and digits joined by a dash.</translation>
    </message>
    <message>
        <source>Folder %1 Failed.</source>
        <translation>The folder %1 could not be created.</translation>
    </message>
    <message>
        <source>DB %1 Error.</source>
        <translation>Database error %1.</translation>
    </message>
</context>
<context>
    <name>KeyTable</name>
    <message>
        <source>, </source>
        <comment>between the names of keys that do the same</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>Play or pause</translation>
    </message>
    <message>
        <source>10 seconds back</source>
        <translation>10 seconds back</translation>
    </message>
    <message>
        <source>10 seconds forward</source>
        <translation>10 seconds forward</translation>
    </message>
    <message>
        <source>Start of the item</source>
        <translation>Start of the item</translation>
    </message>
    <message>
        <source>End of the item</source>
        <translation>End of the item</translation>
    </message>
    <message>
        <source>Next item of the course</source>
        <translation>Next item of the course</translation>
    </message>
    <message>
        <source>Previous item of the course</source>
        <translation>Previous item of the course</translation>
    </message>
    <message>
        <source>Volume up</source>
        <translation>Volume up</translation>
    </message>
    <message>
        <source>Volume down</source>
        <translation>Volume down</translation>
    </message>
    <message>
        <source>Mute or unmute</source>
        <translation>Mute or unmute</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>Full screen on or off</source>
        <translation>Full screen on or off</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>Leave full screen</translation>
    </message>
    <message>
        <source>These keys</source>
        <translation>These keys</translation>
    </message>
    <message>
        <source>Note at this moment</source>
        <translation>Note at this moment</translation>
    </message>
    <message>
        <source>Loop: sets its start, then its end, then ends it</source>
        <translation>Loop: sets its start, then its end, then ends it</translation>
    </message>
    <message>
        <source>Next frame (while paused)</source>
        <translation>Next frame (while paused)</translation>
    </message>
    <message>
        <source>Previous frame (while paused)</source>
        <translation>Previous frame (while paused)</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <translation>Keypad Enter</translation>
    </message>
    <message>
        <source>Media Play</source>
        <translation>Media Play</translation>
    </message>
    <message>
        <source>Media Play/Pause</source>
        <translation>Media Play/Pause</translation>
    </message>
    <message>
        <source>Captions on or off</source>
        <translation>Captions on or off</translation>
    </message>
    <message>
        <source>Previous caption</source>
        <translation>Previous caption</translation>
    </message>
    <message>
        <source>Next caption</source>
        <translation>Next caption</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translation>Alt+Left</translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translation>Alt+Right</translation>
    </message>
</context>
<context>
    <name>MHelp</name>
    <message>
        <source>Keys</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>On the player area, or where the focus takes no such key</source>
        <translation>On the player area, or where the focus takes no such key</translation>
    </message>
    <message>
        <source>Anywhere but in a text field</source>
        <translation>Anywhere but in a text field</translation>
    </message>
    <message>
        <source>On the focused control</source>
        <translation>On the focused control</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Shift+Tab</source>
        <translation>Shift+Tab</translation>
    </message>
    <message>
        <source>Next or previous control</source>
        <translation>Next or previous control</translation>
    </message>
    <message>
        <source>Move in a list or on a slider</source>
        <translation>Move in a list or on a slider</translation>
    </message>
    <message>
        <source>Use it, as a click does</source>
        <translation>Use it, as a click does</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Shift+F10</source>
        <translation>Shift+F10</translation>
    </message>
    <message>
        <source>Its menu</source>
        <translation>Its menu</translation>
    </message>
</context>
<context>
    <name>WRate</name>
    <message>
        <source>Playback speed</source>
        <translation>Playback speed</translation>
    </message>
</context>
<context>
    <name>WContent</name>
    <message>
        <source>Opens once the exam before it is passed</source>
        <translation>Opens once the exam before it is passed</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1% watched</source>
        <translation>%1% watched</translation>
    </message>
</context>
<context>
    <name>SCourse</name>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>Transcript</translation>
    </message>
</context>
<context>
    <name>CourseProgress</name>
    <message>
        <source>%1% watched</source>
        <translation>%1% watched</translation>
    </message>
    <message>
        <source>exams passed: %1 of %2</source>
        <translation>exams passed: %1 of %2</translation>
    </message>
</context>
<context>
    <name>MNote</name>
    <message>
        <source>Note Text</source>
        <translation>Note text</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>Review This Note as a Card</source>
        <translation>Review This Note as a Card</translation>
    </message>
</context>
<context>
    <name>SNotes</name>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>No Notes Yet.</source>
        <translation>No notes yet. While an item plays, B adds one.</translation>
    </message>
    <message>
        <source>Removed From Course.</source>
        <translation>Removed from the course</translation>
    </message>
</context>
<context>
    <name>WNote</name>
    <message>
        <source>Edit Note</source>
        <translation>Edit Note</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>Delete Note</translation>
    </message>
</context>
<context>
    <name>WLogo</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Language Own Name</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>CardPlace</name>
    <message>
        <source>The course no longer has this item.</source>
        <translation>The course no longer has this item.</translation>
    </message>
    <message>
        <source>This course is no longer in the library.</source>
        <translation>This course is no longer in the library.</translation>
    </message>
    <message>
        <source>The file is not on disk and cannot be fetched.</source>
        <translation>The file is not on disk and cannot be fetched.</translation>
    </message>
</context>
<context>
    <name>ReviewSession</name>
    <message>
        <source>The course could not be opened.</source>
        <translation>The course could not be opened.</translation>
    </message>
    <message>
        <source>The course no longer has this item.</source>
        <translation>The course no longer has this item.</translation>
    </message>
    <message>
        <source>This moment could not be played: the file is not on disk and could not be fetched.</source>
        <translation>This moment could not be played: the file is not on disk and could not be fetched.</translation>
    </message>
    <message>
        <source>Cards to Review</source>
        <translation>Cards to Review</translation>
    </message>
    <message numerus="yes">
        <source>%n review card(s) due today.</source>
        <translation><numerusform>%n review card due today.</numerusform><numerusform>%n review cards due today.</numerusform></translation>
    </message>
</context>
<context>
    <name>SReview</name>
    <message>
        <source>Review</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>Export Cards</source>
        <translation>Export Cards</translation>
    </message>
    <message numerus="yes">
        <source>%n damaged review row(s) skipped.</source>
        <translation><numerusform>%n damaged review row skipped.</numerusform><numerusform>%n damaged review rows skipped.</numerusform></translation>
    </message>
    <message>
        <source>No cards are due today. A note with text becomes a card the day after it is written.</source>
        <translation>No cards are due today. A note with text becomes a card the day after it is written.</translation>
    </message>
    <message numerus="yes">
        <source>%n card(s) due today.</source>
        <translation><numerusform>%n card due today.</numerusform><numerusform>%n cards due today.</numerusform></translation>
    </message>
    <message>
        <source>The answer could not be stored.</source>
        <translation>The answer could not be stored.</translation>
    </message>
    <message>
        <source>Next review: %1</source>
        <translation>Next review: %1</translation>
    </message>
    <message>
        <source>Cards as CSV</source>
        <translation>Cards as CSV</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV Files (*.csv)</translation>
    </message>
    <message>
        <source>Cards for Flash-Card Programs</source>
        <translation>Cards for Flash-Card Programs</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Text Files (*.txt)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Export Failed: %1</source>
        <translation>Export Failed: %1</translation>
    </message>
</context>
<context>
    <name>SStudy</name>
    <message>
        <source>Study</source>
        <translation>Study</translation>
    </message>
    <message>
        <source>Export Study Log</source>
        <translation>Export Study Log</translation>
    </message>
    <message>
        <source>days studied in a row</source>
        <translation>days studied in a row</translation>
    </message>
    <message>
        <source>minutes studied in all</source>
        <translation>minutes studied in all</translation>
    </message>
    <message>
        <source>review answers</source>
        <translation>review answers</translation>
    </message>
    <message>
        <source>of the cards recalled</source>
        <translation>of the cards recalled</translation>
    </message>
    <message>
        <source>Nothing studied yet: the plots fill as you watch and review.</source>
        <translation>Nothing studied yet: the plots fill as you watch and review.</translation>
    </message>
    <message>
        <source>Minutes studied per day, %1 to %2</source>
        <translation>Minutes studied per day, %1 to %2</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Your courses</source>
        <translation>Your courses</translation>
    </message>
    <message>
        <source>% watched</source>
        <translation>% watched</translation>
    </message>
    <message>
        <source>% of exams passed</source>
        <translation>% of exams passed</translation>
    </message>
    <message>
        <source>Where the media time went</source>
        <translation>Where the media time went</translation>
    </message>
    <message>
        <source>your time: %1 min</source>
        <translation>your time: %1 min</translation>
    </message>
    <message>
        <source>saved by speed: %1 min</source>
        <translation>saved by speed: %1 min</translation>
    </message>
    <message>
        <source>saved by skipping silence: %1 min</source>
        <translation>saved by skipping silence: %1 min</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV Files (*.csv)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Export Failed: %1</source>
        <translation>Export Failed: %1</translation>
    </message>
</context>
<context>
    <name>WCard</name>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Show the Note (Space)</source>
        <translation>Show the Note (Space)</translation>
    </message>
    <message>
        <source>Review Card</source>
        <translation>Review Card</translation>
    </message>
    <message>
        <source>Note Text</source>
        <translation>Note Text</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Replay the Moment (R)</source>
        <translation>Replay the Moment (R)</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Skip the Card (S)</source>
        <translation>Skip the Card (S)</translation>
    </message>
    <message>
        <source>Again</source>
        <translation>Again</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Easy</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation><numerusform>%n day</numerusform><numerusform>%n days</numerusform></translation>
    </message>
    <message>
        <source>%1 (%2): next review in %3</source>
        <translation>%1 (%2): next review in %3</translation>
    </message>
</context>
<context>
    <name>WSide</name>
    <message>
        <source>Review</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>Study</source>
        <translation>Study</translation>
    </message>
    <message numerus="yes">
        <source>Review: %n card(s) due today</source>
        <translation><numerusform>Review: %n card due today</numerusform><numerusform>Review: %n cards due today</numerusform></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Storage</translation>
    </message>
</context>
<context>
    <name>FileSize</name>
    <message>
        <source>Size unknown</source>
        <translation>Size unknown</translation>
    </message>
    <message>
        <source>Size unknown, %1 on disk</source>
        <translation>Size unknown, %1 on disk</translation>
    </message>
    <message>
        <source>%1, on disk</source>
        <translation>%1, on disk</translation>
    </message>
    <message>
        <source>%1, %2 of it on disk</source>
        <translation>%1, %2 of it on disk</translation>
    </message>
    <message>
        <source>%1, not on disk</source>
        <translation>%1, not on disk</translation>
    </message>
</context>
<context>
    <name>WDoneList</name>
    <message>
        <source>Failed: %1</source>
        <translation>Failed: %1</translation>
    </message>
    <message>
        <source>not fetched</source>
        <translation>not fetched</translation>
    </message>
    <message>
        <source>Clear Done</source>
        <translation>Clear Done</translation>
    </message>
    <message>
        <source>Done (%1)</source>
        <translation>Done (%1)</translation>
    </message>
</context>
<context>
    <name>DownloadBatch</name>
    <message>
        <source>Every media file here is on disk already.</source>
        <translation>Every media file here is on disk already.</translation>
    </message>
    <message>
        <source>The storage folder cannot be written: %1</source>
        <translation>The storage folder cannot be written: %1</translation>
    </message>
    <message>
        <source>Not enough free space: %1 to download would leave less than %2 free on this disk (%3 free now).</source>
        <translation>Not enough free space: %1 to download would leave less than %2 free on this disk (%3 free now).</translation>
    </message>
    <message>
        <source>Files to download: %1, %2 in all.</source>
        <translation>Files to download: %1, %2 in all.</translation>
    </message>
    <message>
        <source>Free on this disk: %1.</source>
        <translation>Free on this disk: %1.</translation>
    </message>
    <message>
        <source>Files of unknown size left out: %1.</source>
        <translation>Files of unknown size left out: %1.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SStorage</name>
    <message>
        <source>Storage</source>
        <translation>Storage</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Course</translation>
    </message>
    <message>
        <source>On Disk</source>
        <translation>On Disk</translation>
    </message>
    <message>
        <source>To Fetch</source>
        <translation>To Fetch</translation>
    </message>
    <message>
        <source>Free on %1: %2</source>
        <translation>Free on %1: %2</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Delete Files</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Delete the files of %1 (%2)?</source>
        <translation>Delete the files of %1 (%2)?</translation>
    </message>
</context>
<context>
    <name>MNext</name>
    <message>
        <source>Up Next</source>
        <translation>Up next</translation>
    </message>
    <message>
        <source>Play Now</source>
        <translation>Play now</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>KeyFeedback</name>
    <message>
        <source>Muted</source>
        <translation>Muted</translation>
    </message>
</context>
<context>
    <name>RowAccessible</name>
    <message>
        <source>audio</source>
        <translation>audio</translation>
    </message>
    <message>
        <source>video</source>
        <translation>video</translation>
    </message>
    <message>
        <source>exam</source>
        <translation>exam</translation>
    </message>
    <message>
        <source>page</source>
        <translation>page</translation>
    </message>
    <message>
        <source>locked until the exam %1 is passed</source>
        <translation>locked until the exam %1 is passed</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>done</source>
        <translation>done</translation>
    </message>
    <message>
        <source>watched %1</source>
        <translation>watched %1</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a row read aloud</comment>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>WQuestion</name>
    <message>
        <source>Question %1</source>
        <translation>Question %1</translation>
    </message>
</context>
<context>
    <name>MCaptions</name>
    <message>
        <source>Captions</source>
        <translation>Captions</translation>
    </message>
</context>
<context>
    <name>STranscript</name>
    <message>
        <source>Transcript</source>
        <translation>Transcript</translation>
    </message>
    <message>
        <source>Previous Hit</source>
        <translation>Previous Hit</translation>
    </message>
    <message>
        <source>Next Hit</source>
        <translation>Next Hit</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Follow</translation>
    </message>
    <message>
        <source>Search the Transcript</source>
        <translation>Search the Transcript</translation>
    </message>
    <message>
        <source>No hits</source>
        <translation>No hits</translation>
    </message>
    <message numerus="yes">
        <source>%n hit(s)</source>
        <translation><numerusform>%n hit</numerusform><numerusform>%n hits</numerusform></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>WSaid</name>
    <message>
        <source>Not said in the fetched transcripts</source>
        <translation>Not said in the fetched transcripts</translation>
    </message>
    <message>
        <source>Said in the Lessons</source>
        <translation>Said in the Lessons</translation>
    </message>
    <message numerus="yes">
        <source>%n transcript(s) not searched: they are fetched when their lesson plays.</source>
        <translation><numerusform>%n transcript not searched: it is fetched when its lesson plays.</numerusform><numerusform>%n transcripts not searched: they are fetched when their lesson plays.</numerusform></translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the item, the time and the line of a hit</comment>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>Captioning</name>
    <message>
        <source>Captions On</source>
        <translation>Captions On</translation>
    </message>
    <message>
        <source>Captions Off</source>
        <translation>Captions Off</translation>
    </message>
    <message>
        <source>The transcript of the lesson that plays shows here.</source>
        <translation>The transcript of the lesson that plays shows here.</translation>
    </message>
    <message>
        <source>This lesson has no transcript.</source>
        <translation>This lesson has no transcript.</translation>
    </message>
    <message>
        <source>Fetching the transcript…</source>
        <translation>Fetching the transcript…</translation>
    </message>
    <message>
        <source>The captions in %1 could not be fetched: this lesson plays without them.</source>
        <translation>The captions in %1 could not be fetched: this lesson plays without them.</translation>
    </message>
    <message>
        <source>Show Captions</source>
        <translation>Show Captions</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Large</translation>
    </message>
</context>
</TS>
